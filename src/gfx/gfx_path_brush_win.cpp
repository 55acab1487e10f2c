/*
 * Drives a GDI+ path gradient brush through the flat API. A Create call stores the native brush,
 * and the other methods reach it through Native(), so creation has to come first. Setters report
 * success as a bool. Most getters fill a local that starts at a default and return it whatever the
 * call's outcome, so a failed read looks like that default; the list getters return an empty
 * result instead. RotateAt and ScaleAt are built from the brush's own translate, rotate and scale
 * steps.
 */
#include "gfx/gfx_path_brush_win.h"

#include "gfx/gfx_matrix_win.h"
#include "gfx/gfx_path_win.h"
#include "gfx/transform_about_point_win.h"

namespace norvak {

using gfx_detail::Refuse;

bool GfxPathBrush::Create(const GfxPath& path) {
  // The create call needs the derived pointer type; StoreCreated is a template on it and converts
  // it to the handle type the wrapper keeps.
  Gdiplus::GpPathGradient* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreatePathGradientFromPath, path.Handle(), &created), created);
}

bool GfxPathBrush::Create(std::span<const Gdiplus::PointF> points, Gdiplus::WrapMode wrap) {
  Gdiplus::GpPathGradient* created = nullptr;
  return StoreCreated(
      GDIP_OK(GdipCreatePathGradient, points.data(), CountOf(points), wrap, &created), created);
}

bool GfxPathBrush::CreateI(std::span<const Gdiplus::Point> points, Gdiplus::WrapMode wrap) {
  Gdiplus::GpPathGradient* created = nullptr;
  return StoreCreated(
      GDIP_OK(GdipCreatePathGradientI, points.data(), CountOf(points), wrap, &created), created);
}

bool GfxPathBrush::SetCenterColor(Gdiplus::ARGB color) {
  return GDIP_OK(GdipSetPathGradientCenterColor, Native(), color);
}

// A failed read gives 0, which is also the value of fully transparent black.
Gdiplus::ARGB GfxPathBrush::GetCenterColor() const {
  Gdiplus::ARGB color = 0;
  GDIP_OK(GdipGetPathGradientCenterColor, Native(), &color);
  return color;
}

bool GfxPathBrush::SetSurroundColors(std::span<const Gdiplus::ARGB> colors, int* taken) {
  // Goes in as the number offered and comes back as the number taken, so it cannot be const.
  INT count = CountOf(colors);
  const bool ok =
      GDIP_OK(GdipSetPathGradientSurroundColorsWithCount, Native(), colors.data(), &count);
  // Reporting 0 on failure keeps the offered count from passing as accepted: five colours in a
  // failed call give 0, not 5.
  if (taken) *taken = ok ? count : 0;
  return ok;
}

int GfxPathBrush::GetSurroundColorCount() const {
  INT count = 0;
  GDIP_OK(GdipGetPathGradientSurroundColorCount, Native(), &count);
  return count;
}

std::vector<Gdiplus::ARGB> GfxPathBrush::GetSurroundColors() const {
  INT count = GetSurroundColorCount();
  if (count <= 0) return {};
  // The first count sizes the buffer and the call then rewrites it with the number of entries
  // filled. If 4 slots were offered and 1 was filled, the resize below leaves one colour instead
  // of three stray zeros.
  std::vector<Gdiplus::ARGB> colors(static_cast<std::size_t>(count));
  if (!GDIP_OK(GdipGetPathGradientSurroundColorsWithCount, Native(), colors.data(), &count)) {
    return {};
  }
  colors.resize(static_cast<std::size_t>(count));
  return colors;
}

int GfxPathBrush::GetPointCount() const {
  INT count = 0;
  GDIP_OK(GdipGetPathGradientPointCount, Native(), &count);
  return count;
}

bool GfxPathBrush::SetPath(const GfxPath& path) {
  return GDIP_OK(GdipSetPathGradientPath, Native(), path.Handle());
}

bool GfxPathBrush::GetPath(GfxPath& path) const {
  return GDIP_OK(GdipGetPathGradientPath, Native(), path.Handle());
}

bool GfxPathBrush::SetCenterPoint(float x, float y) {
  const Gdiplus::PointF point(x, y);
  return GDIP_OK(GdipSetPathGradientCenterPoint, Native(), &point);
}

bool GfxPathBrush::SetCenterPointI(int x, int y) {
  const Gdiplus::Point point(x, y);
  return GDIP_OK(GdipSetPathGradientCenterPointI, Native(), &point);
}

Gdiplus::PointF GfxPathBrush::GetCenterPoint() const {
  Gdiplus::PointF point;
  GDIP_OK(GdipGetPathGradientCenterPoint, Native(), &point);
  return point;
}

Gdiplus::Point GfxPathBrush::GetCenterPointI() const {
  Gdiplus::Point point;
  GDIP_OK(GdipGetPathGradientCenterPointI, Native(), &point);
  return point;
}

Gdiplus::RectF GfxPathBrush::GetRect() const {
  Gdiplus::RectF rect;
  GDIP_OK(GdipGetPathGradientRect, Native(), &rect);
  return rect;
}

Gdiplus::Rect GfxPathBrush::GetRectI() const {
  Gdiplus::Rect rect;
  GDIP_OK(GdipGetPathGradientRectI, Native(), &rect);
  return rect;
}

bool GfxPathBrush::SetGammaCorrection(bool on) {
  return GDIP_OK(GdipSetPathGradientGammaCorrection, Native(), on ? TRUE : FALSE);
}

bool GfxPathBrush::GetGammaCorrection() const {
  BOOL on = FALSE;
  return GDIP_OK(GdipGetPathGradientGammaCorrection, Native(), &on) && on;
}

bool GfxPathBrush::SetBlend(std::span<const float> factors, std::span<const float> positions) {
  // Only one count reaches GDI+, so it would read past the shorter array if 3 factors came with 2
  // positions.
  if (factors.size() != positions.size()) return Refuse();
  return GDIP_OK(GdipSetPathGradientBlend, Native(), factors.data(), positions.data(),
                 CountOf(factors));
}

// Asks for the count first, then fills two arrays of that length. If either step fails the result
// is empty, never half filled.
GfxBlend GfxPathBrush::GetBlend() const {
  INT count = 0;
  if (!GDIP_OK(GdipGetPathGradientBlendCount, Native(), &count) || count <= 0) return {};
  GfxBlend blend{std::vector<float>(static_cast<std::size_t>(count)),
                 std::vector<float>(static_cast<std::size_t>(count))};
  if (!GDIP_OK(GdipGetPathGradientBlend, Native(), blend.factors.data(), blend.positions.data(),
               count)) {
    return {};
  }
  return blend;
}

bool GfxPathBrush::SetPresetBlend(std::span<const Gdiplus::ARGB> colors,
                                  std::span<const float> positions) {
  // As in SetBlend, one count has to serve both arrays.
  if (colors.size() != positions.size()) return Refuse();
  return GDIP_OK(GdipSetPathGradientPresetBlend, Native(), colors.data(), positions.data(),
                 CountOf(colors));
}

// Empty when the brush reports no preset colours, and also when a read fails.
GfxPresetBlend GfxPathBrush::GetPresetBlend() const {
  INT count = 0;
  if (!GDIP_OK(GdipGetPathGradientPresetBlendCount, Native(), &count) || count <= 0) return {};
  GfxPresetBlend blend{std::vector<Gdiplus::ARGB>(static_cast<std::size_t>(count)),
                       std::vector<float>(static_cast<std::size_t>(count))};
  if (!GDIP_OK(GdipGetPathGradientPresetBlend, Native(), blend.colors.data(),
               blend.positions.data(), count)) {
    return {};
  }
  return blend;
}

// Gives a bell-shaped falloff. Focus runs from 0 at the outline to 1 at the centre point and says
// where the centre colour peaks; scale, also 0 to 1, says how strong that peak is.
bool GfxPathBrush::SetSigmaBlend(float focus, float scale) {
  return GDIP_OK(GdipSetPathGradientSigmaBlend, Native(), focus, scale);
}

// Takes the same arguments as SetSigmaBlend, but the colour rises and falls in straight ramps.
bool GfxPathBrush::SetLinearBlend(float focus, float scale) {
  return GDIP_OK(GdipSetPathGradientLinearBlend, Native(), focus, scale);
}

// Spreads the centre colour from a point to an area: 0.5 and 0.5 fill the outline shrunk to half
// its size with it.
bool GfxPathBrush::SetFocusScales(float x, float y) {
  return GDIP_OK(GdipSetPathGradientFocusScales, Native(), x, y);
}

bool GfxPathBrush::GetFocusScales(float& x, float& y) const {
  return GDIP_OK(GdipGetPathGradientFocusScales, Native(), &x, &y);
}

bool GfxPathBrush::SetWrapMode(Gdiplus::WrapMode mode) {
  return GDIP_OK(GdipSetPathGradientWrapMode, Native(), mode);
}

Gdiplus::WrapMode GfxPathBrush::GetWrapMode() const {
  // Clamp is also what a failed read returns.
  Gdiplus::WrapMode mode = Gdiplus::WrapModeClamp;
  GDIP_OK(GdipGetPathGradientWrapMode, Native(), &mode);
  return mode;
}

bool GfxPathBrush::SetTransform(const GfxMatrix& matrix) {
  return GDIP_OK(GdipSetPathGradientTransform, Native(), matrix.Handle());
}
// Copies into the native matrix that `matrix` already holds, so call its Create first.
bool GfxPathBrush::GetTransform(GfxMatrix& matrix) const {
  return GDIP_OK(GdipGetPathGradientTransform, Native(), matrix.Handle());
}
bool GfxPathBrush::ResetTransform() { return GDIP_OK(GdipResetPathGradientTransform, Native()); }
bool GfxPathBrush::MultiplyTransform(const GfxMatrix& matrix, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipMultiplyPathGradientTransform, Native(), matrix.Handle(), order);
}
bool GfxPathBrush::TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipTranslatePathGradientTransform, Native(), dx, dy, order);
}
bool GfxPathBrush::ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipScalePathGradientTransform, Native(), sx, sy, order);
}
bool GfxPathBrush::RotateTransform(float angle, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipRotatePathGradientTransform, Native(), angle, order);
}
// Turns the gradient about (x, y) instead of the origin. RotateTransform by 90 degrees alone sends
// (10, 0) to (0, 10), whereas turning about (10, 0) has to leave that point where it is.
bool GfxPathBrush::RotateAt(float angle, float x, float y, Gdiplus::MatrixOrder order) {
  return gfx_detail::TransformAboutPoint(
      x, y, order,
      [this](float dx, float dy, Gdiplus::MatrixOrder o) { return TranslateTransform(dx, dy, o); },
      [&](Gdiplus::MatrixOrder o) { return RotateTransform(angle, o); });
}
// Same scheme as RotateAt with scaling in the middle; (x, y) is the point that stays put.
bool GfxPathBrush::ScaleAt(float sx, float sy, float x, float y, Gdiplus::MatrixOrder order) {
  return gfx_detail::TransformAboutPoint(
      x, y, order,
      [this](float dx, float dy, Gdiplus::MatrixOrder o) { return TranslateTransform(dx, dy, o); },
      [&](Gdiplus::MatrixOrder o) { return ScaleTransform(sx, sy, o); });
}

}  // namespace norvak
