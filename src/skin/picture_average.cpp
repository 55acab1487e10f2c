/*
 * Adds up the three channels of randomly picked pixels and divides each sum by the sample count,
 * so the cost depends on the samples, not on the picture's size.
 */
#include "skin/picture_average.h"

namespace norvak {

std::uint32_t AverageColour(int width, int height, const std::function<std::uint32_t(int, int)>& pixelAt,
                            std::mt19937& random, int samples) {
  if (width <= 0 || height <= 0 || samples <= 0) return 0;
  std::uniform_int_distribution<int> column(0, width - 1);
  std::uniform_int_distribution<int> row(0, height - 1);
  std::uint64_t red = 0, green = 0, blue = 0;
  for (int i = 0; i < samples; ++i) {
    std::uint32_t pixel = pixelAt(column(random), row(random));
    red += pixel & 0xFF;
    green += (pixel >> 8) & 0xFF;
    blue += (pixel >> 16) & 0xFF;
  }
  const auto n = static_cast<std::uint64_t>(samples);
  // Integer division rounds down: two samples with red 2 and 3 give 2.
  return static_cast<std::uint32_t>(red / n) | static_cast<std::uint32_t>(green / n) << 8 |
         static_cast<std::uint32_t>(blue / n) << 16;
}

}  // namespace norvak
