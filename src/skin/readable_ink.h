#pragma once
// The colour text takes when the window never chose one: whichever of white
// and black stands out more from the ground behind it.
#include <cstdint>

namespace norvak {

// Relative luminance of a COLORREF (0x00BBGGRR): 0 black, 1 white.
double RelativeLuminance(std::uint32_t colour);

// What a veil of white at `veilOpacity` (0-255) makes of `ground`.
std::uint32_t VeiledGround(std::uint32_t ground, int veilOpacity);

// White (0xFFFFFF) or black (0), by the greater contrast ratio over `ground`.
std::uint32_t ReadableInk(std::uint32_t ground);

}  // namespace norvak
