#pragma once
// Resizing a picture's pixels to a window's size, on the CPU: GDI+ under Wine
// resamples a stretched picture point by point, which took about 25 ms of
// every window's first paint for an 850 × 550 window.
#include <cstdint>

namespace norvak {

// A picture's pixels as bytes: four channels of 8 bits each, or three, whose
// missing fourth (alpha) is taken as 255. Rows are `stride` bytes apart.
struct PixelView {
  const std::uint8_t* bytes = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  int bytesPerPixel = 4;
};

// Pixels of 32 bits in the same channel order, rows `stride` pixels apart.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Fills `target` with `source` resized to the target's size by a separable
// triangle filter: bilinear when enlarging, and as wide as one source step
// per target pixel when shrinking, so that every source pixel counts (the
// way a high-quality bilinear stretch looks). Premultiplied pixels give
// clean edges where a picture is partly transparent. Only a few rows are
// held between the two passes. Returns false, writing nothing, when either
// side is empty or a pixel is neither 3 nor 4 bytes.
bool ResamplePixels(const PixelView& source, const PixelTarget& target);

}  // namespace norvak
