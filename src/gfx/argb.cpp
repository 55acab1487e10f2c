/*
 * Converts colours between GDI and GDI+ byte order; one swap serves both directions because
 * applying it twice restores the value. Opaque 0x00112233 becomes 0xFF332211.
 */
#include "gfx/argb.h"

#include <algorithm>

namespace norvak {

namespace {

std::uint32_t SwapRedBlue(std::uint32_t value) {
  const std::uint32_t low = value & 0xFFu;
  const std::uint32_t middle = value & 0xFF00u;
  const std::uint32_t high = (value >> 16) & 0xFFu;
  return (low << 16) | middle | high;
}

}  // namespace

std::uint32_t ToArgb(std::uint32_t colorref, int alpha) {
  const auto a = static_cast<std::uint32_t>(std::clamp(alpha, 0, 255));
  return (a << 24) | SwapRedBlue(colorref & 0xFFFFFFu);
}

std::uint32_t ArgbToColorref(std::uint32_t argb) { return SwapRedBlue(argb & 0xFFFFFFu); }

}  // namespace norvak
