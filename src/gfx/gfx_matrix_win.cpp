/*
 * Wraps the GDI+ affine matrix calls. Both Create overloads and Clone pass a fresh handle to
 * StoreCreated, which frees the handle held before and leaves the target empty if creation fails.
 * The other calls work on the handle already held, so one must have been created first.
 */
#include "gfx/gfx_matrix_win.h"

namespace norvak {

bool GfxMatrix::Create() {
  Gdiplus::GpMatrix* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateMatrix, &created), created);
}

bool GfxMatrix::Create(float m11, float m12, float m21, float m22, float dx, float dy) {
  Gdiplus::GpMatrix* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateMatrix2, m11, m12, m21, m22, dx, dy, &created), created);
}

bool GfxMatrix::Clone(GfxMatrix& target) const {
  Gdiplus::GpMatrix* created = nullptr;
  return target.StoreCreated(GDIP_OK(GdipCloneMatrix, Handle(), &created), created);
}

bool GfxMatrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy) {
  return GDIP_OK(GdipSetMatrixElements, Handle(), m11, m12, m21, m22, dx, dy);
}

bool GfxMatrix::GetElements(float (&elements)[6]) const {
  return GDIP_OK(GdipGetMatrixElements, Handle(), elements);
}

bool GfxMatrix::Multiply(const GfxMatrix& other, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipMultiplyMatrix, Handle(), other.Handle(), order);
}

// The order changes the result: on a matrix that scales by 2, Translate(3, 0) prepended sends the
// origin to (6, 0), while appended it sends it to (3, 0).
bool GfxMatrix::Translate(float dx, float dy, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipTranslateMatrix, Handle(), dx, dy, order);
}

bool GfxMatrix::Scale(float sx, float sy, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipScaleMatrix, Handle(), sx, sy, order);
}

bool GfxMatrix::Rotate(float angle, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipRotateMatrix, Handle(), angle, order);
}

bool GfxMatrix::Invert() { return GDIP_OK(GdipInvertMatrix, Handle()); }

// Overwrites the caller's points with the transformed ones.
bool GfxMatrix::TransformPoints(std::span<Gdiplus::PointF> points) const {
  return GDIP_OK(GdipTransformMatrixPoints, Handle(), points.data(),
                 static_cast<INT>(points.size()));
}

// Also false when the query fails, so false alone does not prove that a transform is set.
bool GfxMatrix::IsIdentity() const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsMatrixIdentity, Handle(), &result) && result;
}

}  // namespace norvak
