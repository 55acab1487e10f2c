/*
 * Weighs a ground colour by its luminance to choose white or black ink, after an optional white
 * veil has been mixed in.
 */
#include "skin/readable_ink.h"

#include <algorithm>
#include <cmath>

namespace norvak {

namespace {

double Linear(std::uint32_t channel) {
  // The mask lets callers pass the colour merely shifted, with higher channels still above.
  const double c = static_cast<double>(channel & 0xFF) / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(std::uint32_t colour) {
  return 0.2126 * Linear(colour) + 0.7152 * Linear(colour >> 8) + 0.0722 * Linear(colour >> 16);
}

std::uint32_t VeiledGround(std::uint32_t ground, int veilOpacity) {
  const int alpha = std::clamp(veilOpacity, 0, 255);
  std::uint32_t veiled = 0;
  for (int shift : {0, 8, 16}) {
    const int under = static_cast<int>((ground >> shift) & 0xFF);
    // Adding 127 rounds to nearest: channel 100 under alpha 128 gains 19967 / 255 = 78 and becomes
    // 178.
    const int over = under + ((255 - under) * alpha + 127) / 255;
    veiled |= static_cast<std::uint32_t>(over) << shift;
  }
  return veiled;
}

std::uint32_t ReadableInk(std::uint32_t ground) {
  // White's ratio is 1.05 / (L + 0.05), black's (L + 0.05) / 0.05: they meet
  // where (L + 0.05)^2 = 0.0525.
  const double luminance = RelativeLuminance(ground);
  return (luminance + 0.05) * (luminance + 0.05) < 0.0525 ? 0xFFFFFFu : 0u;
}

}  // namespace norvak
