#pragma once
// Column headers (of report-style list views and free-standing): each item a
// translucent face with an accent gradient, hover and pressed overlays, a
// gradient divider, its image and its text cut with an ellipsis.
#include <windows.h>

#include <span>

#include <string>
#include <string_view>

namespace norvak {

class SkinEngine;
struct HeaderSkin;

// Direct "SysHeader32" children of `parent`, then the header of every direct
// "SysListView32" child.
void AttachHeaders(SkinEngine& engine, int windowNumber, HWND parent, std::span<const HWND> children);

// 1-based item under client x, 0 over a divider's 5-pixel zone or no item.
int HeaderItemAt(HWND header, int x);

// Repaints every item of the header.
void PaintHeader(SkinEngine& engine, int windowNumber, int recordNumber);

// Width in pixels of `text` in the given font (size in pixels), measured by
// the drawing layer: the measured width rounded down, plus one.
int MeasureTextWidth(std::wstring_view text, const std::string& fontName, float fontSize, int fontStyle);

// Family, pixel size and style of a GDI font (the window's WM_GETFONT, else
// the font selected in its DC).
struct FontDescription {
  std::string name = "宋体";
  int size = 12;
  int style = 0;
};
FontDescription FontOf(HWND window);

}  // namespace norvak
