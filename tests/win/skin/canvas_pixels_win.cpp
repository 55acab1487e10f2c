/*
 * Paints into a memory bitmap whose pixels are read by address, and works out the blended colours
 * that such pixels, or those of a window on screen, are compared with.
 */
#include "canvas_pixels_win.h"

#include <cmath>

#include "gfx/argb.h"
#include "skin/dib_section_win.h"

namespace norvak::test {

PixelCanvas::PixelCanvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateTopDownDib(dc_, width, height, &bits_);
  old_ = SelectObject(dc_, bitmap_);
  HBRUSH brush = CreateSolidBrush(fill);
  RECT all{0, 0, width, height};
  FillRect(dc_, &all, brush);
  DeleteObject(brush);
}

PixelCanvas::~PixelCanvas() {
  // A bitmap can't be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

COLORREF PixelCanvas::Pixel(int x, int y) const {
  // GDI may still hold drawing calls in its batch; without the flush the memory could be read too
  // early.
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits_);
  return ArgbToColorref(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]);
}

int PixelCanvas::DarkPixels(int x, int y, int width, int height, int limit) const {
  int count = 0;
  // Cut off at the right and bottom edges; x and y must not be negative.
  for (int row = y; row < y + height && row < height_; ++row) {
    for (int column = x; column < x + width && column < width_; ++column) {
      const COLORREF pixel = Pixel(column, row);
      if (GetRValue(pixel) < limit && GetGValue(pixel) < limit && GetBValue(pixel) < limit) ++count;
    }
  }
  return count;
}

COLORREF Over(COLORREF ground, COLORREF colour, double alpha) {
  // Rounded to the nearest: 40 towards 255 at alpha 120 is 141.18, so 141.
  auto mix = [alpha](int g, int c) { return static_cast<int>(std::lround(g + (c - g) * alpha / 255.0)); };
  return RGB(mix(GetRValue(ground), GetRValue(colour)), mix(GetGValue(ground), GetGValue(colour)),
             mix(GetBValue(ground), GetBValue(colour)));
}

COLORREF Mix(COLORREF from, COLORREF to, double t) { return Over(from, to, t * 255.0); }

COLORREF ScreenPixel(HWND window, int x, int y, bool whole) {
  HDC dc = whole ? GetWindowDC(window) : GetDC(window);
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return pixel;
}

}  // namespace norvak::test
