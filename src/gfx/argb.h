#pragma once
#include <cstdint>

namespace norvak {

// A GDI colour (0x00BBGGRR) as the ARGB value GDI+ takes (0xAARRGGBB).
// Alpha outside 0..255 is clamped so a computed opacity never wraps around.
std::uint32_t ToArgb(std::uint32_t colorref, int alpha = 255);

// The inverse for pixels read back: alpha dropped, red and blue swapped again.
std::uint32_t ArgbToColorref(std::uint32_t argb);

}  // namespace norvak
