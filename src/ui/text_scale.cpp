#include "ui/text_scale.h"

namespace norvak {

int UsableTextScale(unsigned long stored) {
  return stored >= 100 && stored <= 225 ? static_cast<int>(stored) : kNormalTextScale;
}

int TextScaled(int pixels, int textScale) {
  return static_cast<int>((static_cast<long long>(pixels) * textScale + 50) / 100);
}

}  // namespace norvak
