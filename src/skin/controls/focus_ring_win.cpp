#include "skin/controls/focus_ring_win.h"

#include "gfx/gfx_win.h"
#include "skin/skin_engine_win.h"

namespace norvak {

namespace {

void StrokeBox(GfxGraphics& surface, float x, float y, float width, float height, float radius, COLORREF ink) {
  GfxPen pen;
  if (!pen.Create(ToArgb(ink, 255), 1)) return;
  if (radius <= 0) {
    surface.DrawRectangle(pen, x, y, width, height);
    return;
  }
  GfxPath path;
  if (path.Create() && RoundRectPath(path, x, y, width, height, radius)) surface.DrawPath(pen, path);
}

}  // namespace

FocusInks FocusInksOf(const SkinEngine& engine) {
  if (!engine.SystemLook()) return {};
  return {engine.Inks().highlight, engine.Inks().highlight};
}

void DrawFocusRing(GfxGraphics& surface, const RECT& box, float radius, FocusInks inks) {
  const float x = static_cast<float>(box.left), y = static_cast<float>(box.top);
  const float width = static_cast<float>(box.right - box.left - 1);
  const float height = static_cast<float>(box.bottom - box.top - 1);
  if (width < 2 || height < 2) return;
  // Square lines land on whole pixels; only rounded corners are smoothed.
  surface.SetSmoothingMode(radius > 0 ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone);
  StrokeBox(surface, x, y, width, height, radius, inks.outer);
  StrokeBox(surface, x + 1, y + 1, width - 2, height - 2, radius > 1 ? radius - 1 : 0, inks.inner);
}

void DrawFocusRing(HDC dc, const RECT& box, FocusInks inks) {
  GfxGraphics surface;
  if (surface.Create(dc)) DrawFocusRing(surface, box, 0, inks);
}

}  // namespace norvak
