#pragma once
// Small drawing steps the control painters share: rounded shapes, vertical
// gradients and text in the record's font.
#include <windows.h>

#include <string_view>

#include "gfx/gfx_win.h"

namespace norvak::paint {

inline bool RoundRect(GfxPath& path, float x, float y, float width, float height, float radius) {
  return path.Create() && RoundRectPath(path, x, y, width, height, radius);
}

// A vertical gradient covering (x, y, width, height); one pixel taller so
// the tiled brush does not wrap around on the last row.
inline bool Vertical(GfxLinearBrush& brush, float x, float y, float width, float height, Gdiplus::ARGB top,
                     Gdiplus::ARGB bottom) {
  return brush.CreateFromRect({x, y, width > 0 ? width : 1, (height > 0 ? height : 1) + 1}, top, bottom,
                              Gdiplus::LinearGradientModeVertical);
}

inline void FillVertical(GfxGraphics& surface, const GfxPath& path, float x, float y, float width, float height,
                         Gdiplus::ARGB top, Gdiplus::ARGB bottom) {
  GfxLinearBrush brush;
  if (Vertical(brush, x, y, width, height, top, bottom)) surface.FillPath(brush, path);
}

inline void Stroke(GfxGraphics& surface, const GfxPath& path, Gdiplus::ARGB colour, float width = 1) {
  GfxPen pen;
  if (pen.Create(colour, width)) surface.DrawPath(pen, path);
}

// A font of the given family and pixel size (12 when none is given), through
// GDI's font mapping: a missing family falls back as GDI text does.
inline bool MakeFont(GfxFont& font, std::string_view family, float size, int style) {
  return font.Create(family, size > 0 ? size : 12, style, Gdiplus::UnitPixel);
}

inline void Text(GfxGraphics& surface, std::wstring_view text, const GfxFont& font, COLORREF colour,
                 const Gdiplus::RectF& layout, Gdiplus::StringAlignment horizontal,
                 Gdiplus::StringAlignment vertical = Gdiplus::StringAlignmentCenter) {
  if (text.empty()) return;
  GfxStringFormat format;
  format.Create(Gdiplus::StringFormatFlagsNoWrap);
  format.SetAlignment(horizontal);
  format.SetLineAlignment(vertical);
  GfxSolidBrush ink(ToArgb(colour, 255));
  surface.DrawString(text, font, ink, layout, &format);
}

}  // namespace norvak::paint
