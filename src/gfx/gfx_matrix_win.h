#pragma once
#include <span>

#include "gfx/gfx_deleters_win.h"
#include "gfx/gfx_object_win.h"

namespace norvak {

// A 3 × 2 affine matrix (GpMatrix), for world, pen and brush transforms.
class GfxMatrix : public GfxObject<Gdiplus::GpMatrix, gfx_detail::DeleteMatrix> {
 public:
  GfxMatrix() = default;

  bool Create();  // identity
  bool Create(float m11, float m12, float m21, float m22, float dx, float dy);
  bool Clone(GfxMatrix& target) const;
  bool SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
  // Six floats m11, m12, m21, m22, dx, dy.
  bool GetElements(float (&elements)[6]) const;
  bool Multiply(const GfxMatrix& other, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool Translate(float dx, float dy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool Scale(float sx, float sy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool Rotate(float angle, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool Invert();
  bool TransformPoints(std::span<Gdiplus::PointF> points) const;
  bool IsIdentity() const;
};

}  // namespace norvak
