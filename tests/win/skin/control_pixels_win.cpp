/*
 * Copies a window's whole rectangle, borders included, from its window DC into a vector, so single
 * pixels can be read after the GDI objects are gone. Over computes the blended colours such pixels
 * can be compared with.
 */
#include "control_pixels_win.h"

#include <cmath>

#include "gfx/argb.h"
#include "skin/dib_section_win.h"

namespace norvak::test {

ControlPixels::ControlPixels(HWND control) {
  RECT frame{};
  GetWindowRect(control, &frame);
  width_ = frame.right - frame.left;
  height_ = frame.bottom - frame.top;
  HDC source = GetWindowDC(control);
  HDC copy = CreateCompatibleDC(source);
  void* bits = nullptr;
  HBITMAP bitmap = CreateTopDownDib(copy, width_, height_, &bits);
  HGDIOBJ old = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, width_, height_, source, 0, 0, SRCCOPY);
  // GDI may still hold the BitBlt in its batch, so flush before reading the section's memory
  // directly; the pixels must also be copied out before DeleteObject frees that memory.
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  pixels_.assign(first, first + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(control, source);
}

COLORREF ControlPixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  return ArgbToColorref(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                static_cast<std::size_t>(x)]);
}

COLORREF Over(COLORREF ground, COLORREF colour, int alpha) {
  auto mix = [alpha](int under, int over) {
    // A channel of 40 under 255 at alpha 99 gives 40 + 215 * 99 / 255.0 = 123.47, rounded to 123.
    return static_cast<int>(std::lround(under + (over - under) * alpha / 255.0));
  };
  return RGB(mix(GetRValue(ground), GetRValue(colour)), mix(GetGValue(ground), GetGValue(colour)),
             mix(GetBValue(ground), GetBValue(colour)));
}

int Brightness(COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour); }

}  // namespace norvak::test
