#include "gfx/picture_scale.h"

#include <cstdlib>

#include "ui/display_scale.h"

namespace norvak {

int PictureScaleFor(int dpi) {
  // In DPI x 100, so 125 % is exactly as far from 100 % as from 150 %.
  auto distance = [dpi](int scale) { return std::llabs(100LL * dpi - 1LL * kLayoutDpi * scale); };
  int best = kPictureScales.front();
  for (int scale : kPictureScales) {
    if (distance(scale) <= distance(best)) best = scale;  // ascending, so a tie goes to the larger
  }
  return best;
}

}  // namespace norvak
