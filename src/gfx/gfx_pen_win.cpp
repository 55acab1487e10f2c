/*
 * Forwards pen operations to the GDI+ flat API, turning each status into a bool through GDIP_OK.
 * Calls that produce a new native object receive it in a local pointer and pass it, with the
 * outcome, to StoreCreated or StoreCreatedIn. Scalar getters preset a local, let GDI+ overwrite it
 * and return it without reporting the status, whereas the array getters ask for a count first and
 * return an empty vector on failure. The pen's state lives in the GpPen behind Handle(), so
 * nothing is cached here.
 */
#include "gfx/gfx_pen_win.h"

#include "gfx/gfx_brush_win.h"
#include "gfx/gfx_matrix_win.h"
#include "gfx/transform_about_point_win.h"

namespace norvak {

bool GfxPen::Create(Gdiplus::ARGB color, float width, Gdiplus::Unit unit) {
  Gdiplus::GpPen* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreatePen1, color, width, unit, &created), created);
}

bool GfxPen::Create(const GfxBrush& brush, float width, Gdiplus::Unit unit) {
  Gdiplus::GpPen* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreatePen2, brush.Handle(), width, unit, &created), created);
}

// The copy is a separate GpPen, so later changes to one pen do not reach the other.
bool GfxPen::Clone(GfxPen& target) const {
  Gdiplus::GpPen* created = nullptr;
  return StoreCreatedIn(target, GDIP_OK(GdipClonePen, Handle(), &created), created);
}

bool GfxPen::SetWidth(float width) { return GDIP_OK(GdipSetPenWidth, Handle(), width); }
// A failed call that writes nothing leaves the preset 0, which the caller cannot tell from a real
// width of 0. The other scalar getters follow the same pattern with their own presets.
float GfxPen::GetWidth() const {
  Gdiplus::REAL width = 0;
  GDIP_OK(GdipGetPenWidth, Handle(), &width);
  return width;
}
bool GfxPen::SetUnit(Gdiplus::Unit unit) { return GDIP_OK(GdipSetPenUnit, Handle(), unit); }
Gdiplus::Unit GfxPen::GetUnit() const {
  Gdiplus::Unit unit = Gdiplus::UnitWorld;
  GDIP_OK(GdipGetPenUnit, Handle(), &unit);
  return unit;
}
bool GfxPen::SetLineCap(Gdiplus::LineCap startCap, Gdiplus::LineCap endCap,
                        Gdiplus::DashCap dashCap) {
  return GDIP_OK(GdipSetPenLineCap197819, Handle(), startCap, endCap, dashCap);
}
bool GfxPen::SetStartCap(Gdiplus::LineCap cap) { return GDIP_OK(GdipSetPenStartCap, Handle(), cap); }
Gdiplus::LineCap GfxPen::GetStartCap() const {
  Gdiplus::LineCap cap = Gdiplus::LineCapFlat;
  GDIP_OK(GdipGetPenStartCap, Handle(), &cap);
  return cap;
}
bool GfxPen::SetEndCap(Gdiplus::LineCap cap) { return GDIP_OK(GdipSetPenEndCap, Handle(), cap); }
Gdiplus::LineCap GfxPen::GetEndCap() const {
  Gdiplus::LineCap cap = Gdiplus::LineCapFlat;
  GDIP_OK(GdipGetPenEndCap, Handle(), &cap);
  return cap;
}
bool GfxPen::SetDashCap(Gdiplus::DashCap cap) {
  return GDIP_OK(GdipSetPenDashCap197819, Handle(), cap);
}
Gdiplus::DashCap GfxPen::GetDashCap() const {
  Gdiplus::DashCap cap = Gdiplus::DashCapFlat;
  GDIP_OK(GdipGetPenDashCap197819, Handle(), &cap);
  return cap;
}
bool GfxPen::SetLineJoin(Gdiplus::LineJoin join) {
  return GDIP_OK(GdipSetPenLineJoin, Handle(), join);
}
Gdiplus::LineJoin GfxPen::GetLineJoin() const {
  Gdiplus::LineJoin join = Gdiplus::LineJoinMiter;
  GDIP_OK(GdipGetPenLineJoin, Handle(), &join);
  return join;
}
// The cap arrives as a raw pointer and is not deleted here, so releasing it stays with the caller.
bool GfxPen::SetCustomStartCap(Gdiplus::GpCustomLineCap* cap) {
  return GDIP_OK(GdipSetPenCustomStartCap, Handle(), cap);
}
bool GfxPen::SetCustomEndCap(Gdiplus::GpCustomLineCap* cap) {
  return GDIP_OK(GdipSetPenCustomEndCap, Handle(), cap);
}
// The limit is a ratio of miter length to pen width: at width 2, a limit of 10 allows a miter of
// 20.
bool GfxPen::SetMiterLimit(float limit) { return GDIP_OK(GdipSetPenMiterLimit, Handle(), limit); }
float GfxPen::GetMiterLimit() const {
  Gdiplus::REAL limit = 0;
  GDIP_OK(GdipGetPenMiterLimit, Handle(), &limit);
  return limit;
}
bool GfxPen::SetAlignment(Gdiplus::PenAlignment alignment) {
  return GDIP_OK(GdipSetPenMode, Handle(), alignment);
}
Gdiplus::PenAlignment GfxPen::GetAlignment() const {
  Gdiplus::PenAlignment alignment = Gdiplus::PenAlignmentCenter;
  GDIP_OK(GdipGetPenMode, Handle(), &alignment);
  return alignment;
}

bool GfxPen::SetTransform(const GfxMatrix& matrix) {
  return GDIP_OK(GdipSetPenTransform, Handle(), matrix.Handle());
}
// Writes into the GpMatrix that the argument already holds. Unlike Clone and GetBrush, nothing is
// created, so the matrix must exist before the call.
bool GfxPen::GetTransform(GfxMatrix& matrix) const {
  return GDIP_OK(GdipGetPenTransform, Handle(), matrix.Handle());
}
bool GfxPen::ResetTransform() { return GDIP_OK(GdipResetPenTransform, Handle()); }
// Prepend applies the new matrix before the transform already held, append after it. Scaling by 2
// and then moving by 5 takes x = 3 to 11; moving first gives 16.
bool GfxPen::MultiplyTransform(const GfxMatrix& matrix, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipMultiplyPenTransform, Handle(), matrix.Handle(), order);
}
bool GfxPen::TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipTranslatePenTransform, Handle(), dx, dy, order);
}
bool GfxPen::ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipScalePenTransform, Handle(), sx, sy, order);
}
bool GfxPen::RotateTransform(float angle, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipRotatePenTransform, Handle(), angle, order);
}
// Composed from this pen's own translate and rotate calls. The helper passes the order for each
// step as o, and the lambdas must use that one rather than the outer order, since the sequence of
// steps depends on it.
bool GfxPen::RotateAt(float angle, float x, float y, Gdiplus::MatrixOrder order) {
  return gfx_detail::TransformAboutPoint(
      x, y, order,
      [this](float dx, float dy, Gdiplus::MatrixOrder o) { return TranslateTransform(dx, dy, o); },
      [&](Gdiplus::MatrixOrder o) { return RotateTransform(angle, o); });
}
// Same composition as RotateAt, with the scale as the middle operation.
bool GfxPen::ScaleAt(float sx, float sy, float x, float y, Gdiplus::MatrixOrder order) {
  return gfx_detail::TransformAboutPoint(
      x, y, order,
      [this](float dx, float dy, Gdiplus::MatrixOrder o) { return TranslateTransform(dx, dy, o); },
      [&](Gdiplus::MatrixOrder o) { return ScaleTransform(sx, sy, o); });
}

bool GfxPen::SetColor(Gdiplus::ARGB color) { return GDIP_OK(GdipSetPenColor, Handle(), color); }
// The preset 0 is also the ARGB value of fully transparent black, so a 0 result does not prove
// that the read worked.
Gdiplus::ARGB GfxPen::GetColor() const {
  Gdiplus::ARGB color = 0;
  GDIP_OK(GdipGetPenColor, Handle(), &color);
  return color;
}
bool GfxPen::SetBrush(const GfxBrush& brush) {
  return GDIP_OK(GdipSetPenBrushFill, Handle(), brush.Handle());
}
bool GfxPen::GetBrush(GfxBrush& target) const {
  Gdiplus::GpBrush* created = nullptr;
  return StoreCreatedIn(target, GDIP_OK(GdipGetPenBrushFill, Handle(), &created), created);
}
Gdiplus::PenType GfxPen::GetFillType() const {
  Gdiplus::PenType type = Gdiplus::PenTypeUnknown;
  GDIP_OK(GdipGetPenFillType, Handle(), &type);
  return type;
}
bool GfxPen::SetDashStyle(Gdiplus::DashStyle style) {
  return GDIP_OK(GdipSetPenDashStyle, Handle(), style);
}
Gdiplus::DashStyle GfxPen::GetDashStyle() const {
  Gdiplus::DashStyle style = Gdiplus::DashStyleSolid;
  GDIP_OK(GdipGetPenDashStyle, Handle(), &style);
  return style;
}
// Measured in pen widths, like the dash lengths: an offset of 1.5 on a pen of width 4 moves the
// pattern by 6.
bool GfxPen::SetDashOffset(float offset) { return GDIP_OK(GdipSetPenDashOffset, Handle(), offset); }
float GfxPen::GetDashOffset() const {
  Gdiplus::REAL offset = 0;
  GDIP_OK(GdipGetPenDashOffset, Handle(), &offset);
  return offset;
}
// Lengths alternate dash and gap in multiples of the pen width: {3, 1} on a pen of width 2 draws 6
// and skips 2.
bool GfxPen::SetDashPattern(std::span<const float> dashes) {
  return GDIP_OK(GdipSetPenDashArray, Handle(), dashes.data(), CountOf(dashes));
}
std::vector<float> GfxPen::GetDashPattern() const {
  INT count = 0;
  // The count sizes the buffer for the second call. Rejecting zero and negatives before the cast
  // keeps a negative INT from becoming a huge vector size.
  if (!GDIP_OK(GdipGetPenDashCount, Handle(), &count) || count <= 0) return {};
  std::vector<float> dashes(static_cast<std::size_t>(count));
  if (!GDIP_OK(GdipGetPenDashArray, Handle(), dashes.data(), count)) return {};
  return dashes;
}
// Values are fractions of the pen width in rising order, paired as start and end of a stripe: {0,
// 0.25, 0.75, 1} at width 8 draws two stripes of 2 with a gap of 4 between them.
bool GfxPen::SetCompoundArray(std::span<const float> stripes) {
  return GDIP_OK(GdipSetPenCompoundArray, Handle(), stripes.data(), CountOf(stripes));
}
std::vector<float> GfxPen::GetCompoundArray() const {
  INT count = 0;
  if (!GDIP_OK(GdipGetPenCompoundCount, Handle(), &count) || count <= 0) return {};
  std::vector<float> stripes(static_cast<std::size_t>(count));
  if (!GDIP_OK(GdipGetPenCompoundArray, Handle(), stripes.data(), count)) return {};
  return stripes;
}

}  // namespace norvak
