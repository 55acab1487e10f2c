/*
 * Creates GDI+ linear gradient brushes from two points or a rectangle, and forwards colours,
 * blends, wrap mode and transform to the native brush. Each Create method makes a new native brush
 * and hands it to StoreCreated; the other methods work on the brush held, so one Create has to
 * succeed first. Blends are read in two calls, count and then contents, and are written only when
 * both arrays have the same length. RotateAt and ScaleAt are built from the class's own translate,
 * rotate and scale steps.
 */
#include "gfx/gfx_linear_brush_win.h"

#include "gfx/gfx_matrix_win.h"
#include "gfx/transform_about_point_win.h"

namespace norvak {

using gfx_detail::Refuse;

bool GfxLinearBrush::Create(float x1, float y1, float x2, float y2, Gdiplus::ARGB startColor,
                            Gdiplus::ARGB endColor) {
  const Gdiplus::PointF start(x1, y1);
  const Gdiplus::PointF end(x2, y2);
  Gdiplus::GpLineGradient* created = nullptr;
  // GDIP_OK fills `created` within the same argument list, where the order of evaluation is not
  // fixed. This works because StoreCreated takes the pointer by reference and so reads it only
  // once the call is done.
  return StoreCreated(GDIP_OK(GdipCreateLineBrush, &start, &end, startColor, endColor,
                              Gdiplus::WrapModeTile, &created),
                      created);
}

bool GfxLinearBrush::CreateI(int x1, int y1, int x2, int y2, Gdiplus::ARGB startColor,
                             Gdiplus::ARGB endColor) {
  const Gdiplus::Point start(x1, y1);
  const Gdiplus::Point end(x2, y2);
  Gdiplus::GpLineGradient* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateLineBrushI, &start, &end, startColor, endColor,
                              Gdiplus::WrapModeTile, &created),
                      created);
}

// The rectangle sets where the gradient starts and ends, and the mode its direction across it. A
// rectangle without width or height gives no brush.
bool GfxLinearBrush::CreateFromRect(const Gdiplus::RectF& rect, Gdiplus::ARGB startColor,
                                    Gdiplus::ARGB endColor, Gdiplus::LinearGradientMode mode,
                                    Gdiplus::WrapMode wrap) {
  Gdiplus::GpLineGradient* created = nullptr;
  return StoreCreated(
      GDIP_OK(GdipCreateLineBrushFromRect, &rect, startColor, endColor, mode, wrap, &created),
      created);
}

bool GfxLinearBrush::CreateFromRectI(const Gdiplus::Rect& rect, Gdiplus::ARGB startColor,
                                     Gdiplus::ARGB endColor, Gdiplus::LinearGradientMode mode,
                                     Gdiplus::WrapMode wrap) {
  Gdiplus::GpLineGradient* created = nullptr;
  return StoreCreated(
      GDIP_OK(GdipCreateLineBrushFromRectI, &rect, startColor, endColor, mode, wrap, &created),
      created);
}

// The angle is in degrees, clockwise from the x axis. With `scalable` GDI+ adapts it to the
// proportions of the rectangle; otherwise it is taken as given.
bool GfxLinearBrush::CreateFromRectWithAngle(const Gdiplus::RectF& rect, Gdiplus::ARGB startColor,
                                             Gdiplus::ARGB endColor, float angle, bool scalable,
                                             Gdiplus::WrapMode wrap) {
  Gdiplus::GpLineGradient* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateLineBrushFromRectWithAngle, &rect, startColor, endColor,
                              angle, scalable ? TRUE : FALSE, wrap, &created),
                      created);
}

bool GfxLinearBrush::CreateFromRectWithAngleI(const Gdiplus::Rect& rect,
                                              Gdiplus::ARGB startColor, Gdiplus::ARGB endColor,
                                              float angle, bool scalable,
                                              Gdiplus::WrapMode wrap) {
  Gdiplus::GpLineGradient* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateLineBrushFromRectWithAngleI, &rect, startColor, endColor,
                              angle, scalable ? TRUE : FALSE, wrap, &created),
                      created);
}

bool GfxLinearBrush::SetColors(Gdiplus::ARGB startColor, Gdiplus::ARGB endColor) {
  return GDIP_OK(GdipSetLineColors, Native(), startColor, endColor);
}

// GDI+ writes two colours, start and then end, which fixes the size of the array. After a failure
// a fresh zeroed array is returned, not whatever the call may have left.
std::array<Gdiplus::ARGB, 2> GfxLinearBrush::GetColors() const {
  std::array<Gdiplus::ARGB, 2> colors{};
  if (!GDIP_OK(GdipGetLineColors, Native(), colors.data())) return {};
  return colors;
}

Gdiplus::RectF GfxLinearBrush::GetRect() const {
  Gdiplus::RectF rect;
  GDIP_OK(GdipGetLineRect, Native(), &rect);
  return rect;
}

Gdiplus::Rect GfxLinearBrush::GetRectI() const {
  Gdiplus::Rect rect;
  GDIP_OK(GdipGetLineRectI, Native(), &rect);
  return rect;
}

bool GfxLinearBrush::SetGammaCorrection(bool on) {
  return GDIP_OK(GdipSetLineGammaCorrection, Native(), on ? TRUE : FALSE);
}

bool GfxLinearBrush::GetGammaCorrection() const {
  BOOL on = FALSE;
  // False stands for switched off as well as for a failed call.
  return GDIP_OK(GdipGetLineGammaCorrection, Native(), &on) && on;
}

bool GfxLinearBrush::SetPresetBlend(std::span<const Gdiplus::ARGB> colors,
                                    std::span<const float> positions) {
  // GDI+ gets a single count for both arrays, taken from `colors`; with 3 colours and 2 positions
  // it would read past the end of the positions.
  if (colors.size() != positions.size()) return Refuse();
  // GDI+ also wants the first position to be 0 and the last to be 1; other values show up as a
  // failed call.
  return GDIP_OK(GdipSetLinePresetBlend, Native(), colors.data(), positions.data(),
                 CountOf(colors));
}

int GfxLinearBrush::GetPresetBlendCount() const {
  INT count = 0;
  GDIP_OK(GdipGetLinePresetBlendCount, Native(), &count);
  return count;
}

// Both arrays get their full size beforehand because GDI+ writes `count` items into each. No
// preset colours and a failed query both end in an empty blend.
GfxPresetBlend GfxLinearBrush::GetPresetBlend() const {
  const int count = GetPresetBlendCount();
  if (count <= 0) return {};
  GfxPresetBlend blend{std::vector<Gdiplus::ARGB>(static_cast<std::size_t>(count)),
                       std::vector<float>(static_cast<std::size_t>(count))};
  if (!GDIP_OK(GdipGetLinePresetBlend, Native(), blend.colors.data(), blend.positions.data(),
               count)) {
    return {};
  }
  return blend;
}

// A factor is the share of the end colour: factors 0, 1, 0 at positions 0, 0.5, 1 run from the
// start colour to the end colour in the middle and back again.
bool GfxLinearBrush::SetBlend(std::span<const float> factors, std::span<const float> positions) {
  if (factors.size() != positions.size()) return Refuse();
  return GDIP_OK(GdipSetLineBlend, Native(), factors.data(), positions.data(), CountOf(factors));
}

int GfxLinearBrush::GetBlendCount() const {
  INT count = 0;
  GDIP_OK(GdipGetLineBlendCount, Native(), &count);
  return count;
}

// Goes through the same steps as GetPresetBlend, so the two arrays are of equal length whatever
// the outcome.
GfxBlend GfxLinearBrush::GetBlend() const {
  const int count = GetBlendCount();
  if (count <= 0) return {};
  GfxBlend blend{std::vector<float>(static_cast<std::size_t>(count)),
                 std::vector<float>(static_cast<std::size_t>(count))};
  if (!GDIP_OK(GdipGetLineBlend, Native(), blend.factors.data(), blend.positions.data(), count)) {
    return {};
  }
  return blend;
}

// Bell-shaped falloff: the end colour peaks at `focus` and fades to the start colour on both
// sides. `scale` limits the peak, so 0.5 gets only half-way to the end colour.
bool GfxLinearBrush::SetSigmaBlend(float focus, float scale) {
  return GDIP_OK(GdipSetLineSigmaBlend, Native(), focus, scale);
}

// Straight-line falloff around such a peak. Focus 0.25 with scale 1 reaches the end colour a
// quarter of the way along and returns over the other three quarters.
bool GfxLinearBrush::SetLinearBlend(float focus, float scale) {
  return GDIP_OK(GdipSetLineLinearBlend, Native(), focus, scale);
}

// GDI+ refuses WrapModeClamp for linear gradients.
bool GfxLinearBrush::SetWrapMode(Gdiplus::WrapMode mode) {
  return GDIP_OK(GdipSetLineWrapMode, Native(), mode);
}

Gdiplus::WrapMode GfxLinearBrush::GetWrapMode() const {
  Gdiplus::WrapMode mode = Gdiplus::WrapModeTile;
  GDIP_OK(GdipGetLineWrapMode, Native(), &mode);
  return mode;
}

// Replaces the whole transform. GDI+ copies the values, so the matrix may change or go afterwards.
bool GfxLinearBrush::SetTransform(const GfxMatrix& matrix) {
  return GDIP_OK(GdipSetLineTransform, Native(), matrix.Handle());
}
// GDI+ writes into the native matrix that `matrix` already holds; none is created here.
bool GfxLinearBrush::GetTransform(GfxMatrix& matrix) const {
  return GDIP_OK(GdipGetLineTransform, Native(), matrix.Handle());
}
bool GfxLinearBrush::ResetTransform() { return GDIP_OK(GdipResetLineTransform, Native()); }
// Prepend applies the new matrix before the existing transform, append after it.
bool GfxLinearBrush::MultiplyTransform(const GfxMatrix& matrix, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipMultiplyLineTransform, Native(), matrix.Handle(), order);
}
// The order changes the distance: on a brush already scaled by 2, a prepended shift of 10 moves
// the pattern by 20, an appended one by 10.
bool GfxLinearBrush::TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipTranslateLineTransform, Native(), dx, dy, order);
}
bool GfxLinearBrush::ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipScaleLineTransform, Native(), sx, sy, order);
}
bool GfxLinearBrush::RotateTransform(float angle, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipRotateLineTransform, Native(), angle, order);
}
// The helper gets the translate and rotate steps as callbacks and passes an order to each, so
// `order` is not applied to the steps directly here.
bool GfxLinearBrush::RotateAt(float angle, float x, float y, Gdiplus::MatrixOrder order) {
  return gfx_detail::TransformAboutPoint(
      x, y, order,
      [this](float dx, float dy, Gdiplus::MatrixOrder o) { return TranslateTransform(dx, dy, o); },
      [&](Gdiplus::MatrixOrder o) { return RotateTransform(angle, o); });
}
// Shares the helper with RotateAt; only the middle step differs.
bool GfxLinearBrush::ScaleAt(float sx, float sy, float x, float y, Gdiplus::MatrixOrder order) {
  return gfx_detail::TransformAboutPoint(
      x, y, order,
      [this](float dx, float dy, Gdiplus::MatrixOrder o) { return TranslateTransform(dx, dy, o); },
      [&](Gdiplus::MatrixOrder o) { return ScaleTransform(sx, sy, o); });
}

}  // namespace norvak
