/*
 * Converts lengths between layout units and device pixels in 64-bit arithmetic.
 */
#include "ui/display_scale.h"

namespace norvak {

namespace {

// Half the denominator is added away from zero before the truncating division: 5 at 144 DPI gives
// (720 + 48) / 96 = 8, and -5 gives -8.
int RoundedRatio(long long value, int numerator, int denominator) {
  long long product = value * numerator;
  long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

int DisplayScale::Px(int layoutPixels) const { return RoundedRatio(layoutPixels, dpi, kLayoutDpi); }

// A DPI of zero or less would be an invalid divisor, so the length is returned unchanged.
int DisplayScale::Layout(int pixels) const { return dpi > 0 ? RoundedRatio(pixels, kLayoutDpi, dpi) : pixels; }

}  // namespace norvak
