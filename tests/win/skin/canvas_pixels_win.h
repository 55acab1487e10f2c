#pragma once
// Rendering a control painter into a bitmap and reading its pixels back,
// and the colours the skin's translucent fills should give.
#include <windows.h>

#include <cstdint>

namespace norvak::test {

// A 32-bit top-down bitmap in a memory DC, filled with one colour.
class PixelCanvas {
 public:
  PixelCanvas(int width, int height, COLORREF fill);
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;
  ~PixelCanvas();

  HDC Dc() const { return dc_; }
  COLORREF Pixel(int x, int y) const;
  // Pixels of the rectangle darker than `limit` in every channel.
  int DarkPixels(int x, int y, int width, int height, int limit) const;

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  void* bits_ = nullptr;
};

// `colour` at `alpha` (0..255) laid over `ground`.
COLORREF Over(COLORREF ground, COLORREF colour, double alpha);
// Channel-wise mix from `from` to `to` at `t` (0..1).
COLORREF Mix(COLORREF from, COLORREF to, double t);

// The colour a control's window DC shows at a point (client coordinates of
// `window`, or window coordinates when `whole`).
COLORREF ScreenPixel(HWND window, int x, int y, bool whole = false);

}  // namespace norvak::test
