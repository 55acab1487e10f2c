/*
 * Declares a pen that owns its GpPen through GfxObject and exposes width, caps, joins, dashes,
 * fill and a transform of its own. One of the Create overloads, or a Clone or similar store into
 * the object, comes before the setters and getters, which act on the native pen. Setters return
 * whether GDI+ accepted the value; scalar getters return a value alone, so a failed read looks
 * like an ordinary result.
 */
#pragma once
#include <span>
#include <vector>

#include "gfx/gfx_deleters_win.h"
#include "gfx/gfx_object_win.h"

namespace norvak {

class GfxBrush;
class GfxMatrix;

// A pen (GpPen) for lines and outlines.
class GfxPen : public GfxObject<Gdiplus::GpPen, gfx_detail::DeletePen> {
 public:
  GfxPen() = default;

  // In UnitWorld the width is scaled by the world transform of the graphics drawn on, so a 1.0 pen
  // becomes 2 units wide under a scale of 2.
  bool Create(Gdiplus::ARGB color, float width = 1.0f, Gdiplus::Unit unit = Gdiplus::UnitWorld);
  bool Create(const GfxBrush& brush, float width = 1.0f, Gdiplus::Unit unit = Gdiplus::UnitWorld);
  bool Clone(GfxPen& target) const;

  bool SetWidth(float width);
  float GetWidth() const;
  bool SetUnit(Gdiplus::Unit unit);
  Gdiplus::Unit GetUnit() const;
  bool SetLineCap(Gdiplus::LineCap startCap, Gdiplus::LineCap endCap, Gdiplus::DashCap dashCap);
  bool SetStartCap(Gdiplus::LineCap cap);
  Gdiplus::LineCap GetStartCap() const;
  bool SetEndCap(Gdiplus::LineCap cap);
  Gdiplus::LineCap GetEndCap() const;
  bool SetDashCap(Gdiplus::DashCap cap);
  Gdiplus::DashCap GetDashCap() const;
  bool SetLineJoin(Gdiplus::LineJoin join);
  Gdiplus::LineJoin GetLineJoin() const;
  bool SetCustomStartCap(Gdiplus::GpCustomLineCap* cap);
  bool SetCustomEndCap(Gdiplus::GpCustomLineCap* cap);
  bool SetMiterLimit(float limit);
  float GetMiterLimit() const;
  bool SetAlignment(Gdiplus::PenAlignment alignment);
  Gdiplus::PenAlignment GetAlignment() const;

  bool SetTransform(const GfxMatrix& matrix);
  bool GetTransform(GfxMatrix& matrix) const;
  bool ResetTransform();
  // Prepend is the default for the transform calls here, so among successive calls the last one
  // made is applied first.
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

  bool SetColor(Gdiplus::ARGB color);
  Gdiplus::ARGB GetColor() const;
  // After a gradient or texture brush the pen has no single color; GetFillType tells which kind of
  // fill it holds.
  bool SetBrush(const GfxBrush& brush);
  // The pen's fill as a new brush owned by `target`.
  bool GetBrush(GfxBrush& target) const;
  Gdiplus::PenType GetFillType() const;
  bool SetDashStyle(Gdiplus::DashStyle style);
  Gdiplus::DashStyle GetDashStyle() const;
  bool SetDashOffset(float offset);
  float GetDashOffset() const;
  bool SetDashPattern(std::span<const float> dashes);
  std::vector<float> GetDashPattern() const;
  bool SetCompoundArray(std::span<const float> stripes);
  std::vector<float> GetCompoundArray() const;
};

}  // namespace norvak
