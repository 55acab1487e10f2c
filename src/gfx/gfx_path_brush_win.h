/*
 * Declares the path gradient brush, a GfxBrush whose handle is used as a GpPathGradient. Create it
 * from a path or from a list of points, then set colours, blend, wrap mode and transform on it.
 * The transform calls prepend by default, so a new step acts before those already in the brush.
 */
#pragma once
#include <span>
#include <vector>

#include "gfx/gfx_brush_win.h"
#include "gfx/gfx_linear_brush_win.h"

namespace norvak {

// Forward declarations are enough, as the signatures take these two by reference.
class GfxMatrix;
class GfxPath;

// A path gradient brush (GpPathGradient): a centre colour fading to the
// colours around the outline.
class GfxPathBrush : public GfxBrush {
 public:
  GfxPathBrush() = default;

  bool Create(const GfxPath& path);
  // Replaces any brush held before, and leaves the wrapper empty if GDI+ refuses the points.
  bool Create(std::span<const Gdiplus::PointF> points,
              Gdiplus::WrapMode wrap = Gdiplus::WrapModeClamp);
  bool CreateI(std::span<const Gdiplus::Point> points,
               Gdiplus::WrapMode wrap = Gdiplus::WrapModeClamp);

  bool SetCenterColor(Gdiplus::ARGB color);
  Gdiplus::ARGB GetCenterColor() const;
  // GDI+ writes back how many colours it took; `taken` receives that count.
  bool SetSurroundColors(std::span<const Gdiplus::ARGB> colors, int* taken = nullptr);
  std::vector<Gdiplus::ARGB> GetSurroundColors() const;
  int GetSurroundColorCount() const;
  int GetPointCount() const;
  bool SetPath(const GfxPath& path);
  bool GetPath(GfxPath& path) const;
  bool SetCenterPoint(float x, float y);
  bool SetCenterPointI(int x, int y);
  Gdiplus::PointF GetCenterPoint() const;
  Gdiplus::Point GetCenterPointI() const;
  Gdiplus::RectF GetRect() const;
  Gdiplus::Rect GetRectI() const;
  bool SetGammaCorrection(bool on);
  bool GetGammaCorrection() const;
  // Factors and positions pair up by index and must be equally many. Position 0 is the outline and
  // 1 the centre; factor 0.25 at position 0.5 means a quarter of the centre colour halfway in.
  bool SetBlend(std::span<const float> factors, std::span<const float> positions);
  GfxBlend GetBlend() const;
  bool SetPresetBlend(std::span<const Gdiplus::ARGB> colors, std::span<const float> positions);
  GfxPresetBlend GetPresetBlend() const;
  bool SetSigmaBlend(float focus, float scale = 1.0f);
  bool SetLinearBlend(float focus, float scale = 1.0f);
  bool SetFocusScales(float x, float y);
  bool GetFocusScales(float& x, float& y) const;
  bool SetWrapMode(Gdiplus::WrapMode mode);
  Gdiplus::WrapMode GetWrapMode() const;

  bool SetTransform(const GfxMatrix& matrix);
  bool GetTransform(GfxMatrix& matrix) const;
  bool ResetTransform();
  bool MultiplyTransform(const GfxMatrix& matrix,
                         Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool TranslateTransform(float dx, float dy,
                          Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool RotateTransform(float angle, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool RotateAt(float angle, float x, float y,
                Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool ScaleAt(float sx, float sy, float x, float y,
               Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);

 private:
  // The downcast is unchecked, so the handle must really be a path gradient, as it is after Create
  // or CreateI. With no handle it yields null.
  Gdiplus::GpPathGradient* Native() const {
    return static_cast<Gdiplus::GpPathGradient*>(Handle());
  }
};

}  // namespace norvak
