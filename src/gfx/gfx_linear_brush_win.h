/*
 * Declares a linear gradient brush and the two value types that carry its blends in and out. A
 * default-constructed brush holds no gradient until one of the Create methods succeeds, and
 * calling another replaces what was held. Setters report success as a bool, while getters return
 * the value itself and fall back to a zero, empty or default one on failure.
 */
#pragma once
#include <array>
#include <span>
#include <vector>

#include "gfx/gfx_brush_win.h"

namespace norvak {

// A declaration is enough, as the class is only passed by reference here; the source file includes
// the full type.
class GfxMatrix;

// Colour stops of a preset blend: colours and their positions (0..1).
struct GfxPresetBlend {
  // Entry i belongs to entry i of `positions`, so both must grow together.
  std::vector<Gdiplus::ARGB> colors;
  std::vector<float> positions;
};

// Blend factors and their positions (0..1).
struct GfxBlend {
  // 0 gives the start colour, 1 the end colour, and values between mix the two.
  std::vector<float> factors;
  std::vector<float> positions;
};

// A linear gradient brush (GpLineGradient).
class GfxLinearBrush : public GfxBrush {
 public:
  GfxLinearBrush() = default;

  // Wrap mode is always tile: the skin's gradients never need another.
  bool Create(float x1, float y1, float x2, float y2, Gdiplus::ARGB startColor,
              Gdiplus::ARGB endColor);
  bool CreateI(int x1, int y1, int x2, int y2, Gdiplus::ARGB startColor, Gdiplus::ARGB endColor);
  bool CreateFromRect(const Gdiplus::RectF& rect, Gdiplus::ARGB startColor,
                      Gdiplus::ARGB endColor, Gdiplus::LinearGradientMode mode,
                      Gdiplus::WrapMode wrap = Gdiplus::WrapModeTile);
  bool CreateFromRectI(const Gdiplus::Rect& rect, Gdiplus::ARGB startColor,
                       Gdiplus::ARGB endColor, Gdiplus::LinearGradientMode mode,
                       Gdiplus::WrapMode wrap = Gdiplus::WrapModeTile);
  bool CreateFromRectWithAngle(const Gdiplus::RectF& rect, Gdiplus::ARGB startColor,
                               Gdiplus::ARGB endColor, float angle, bool scalable,
                               Gdiplus::WrapMode wrap = Gdiplus::WrapModeTile);
  bool CreateFromRectWithAngleI(const Gdiplus::Rect& rect, Gdiplus::ARGB startColor,
                                Gdiplus::ARGB endColor, float angle, bool scalable,
                                Gdiplus::WrapMode wrap = Gdiplus::WrapModeTile);

  bool SetColors(Gdiplus::ARGB startColor, Gdiplus::ARGB endColor);
  // Start and end colour; zeros when the call fails.
  std::array<Gdiplus::ARGB, 2> GetColors() const;
  // All zeros when the call fails.
  Gdiplus::RectF GetRect() const;
  Gdiplus::Rect GetRectI() const;
  bool SetGammaCorrection(bool on);
  bool GetGammaCorrection() const;
  // Colours and positions must be of equal length.
  bool SetPresetBlend(std::span<const Gdiplus::ARGB> colors, std::span<const float> positions);
  // 0 when no preset colours are set or the call fails.
  int GetPresetBlendCount() const;
  GfxPresetBlend GetPresetBlend() const;
  // Factors and positions must be of equal length.
  bool SetBlend(std::span<const float> factors, std::span<const float> positions);
  int GetBlendCount() const;
  GfxBlend GetBlend() const;
  // `focus` is a place along the gradient from 0 to 1; the default scale lets the end colour
  // appear in full there.
  bool SetSigmaBlend(float focus, float scale = 1.0f);
  bool SetLinearBlend(float focus, float scale = 1.0f);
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
  // The angle is in degrees, and the point is in the brush's transform coordinates.
  bool RotateAt(float angle, float x, float y,
                Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool ScaleAt(float sx, float sy, float x, float y,
               Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);

 private:
  // The cast is not checked at run time: it relies on the handle being a line gradient, which is
  // what the Create methods store. A null handle stays null.
  Gdiplus::GpLineGradient* Native() const {
    return static_cast<Gdiplus::GpLineGradient*>(Handle());
  }
};

}  // namespace norvak
