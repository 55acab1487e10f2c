#include "gfx/rotated_bounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvak {
namespace {

TEST(RotatedBoundingSize, MeasuresBetweenCornerPixelCentres) {
  struct Case {
    float width, height, angle, expectedWidth, expectedHeight;
  };
  const Case cases[] = {
      {100, 50, 0, 99, 49},     // unturned: one less each way
      {100, 50, 90, 49, 99},    // a quarter turn swaps the sides
      {100, 50, 180, 99, 49},
      {100, 50, -90, 49, 99},
      {1, 1, 45, 0, 0},         // a single pixel has no extent
      {11, 11, 45, 14.1421356f, 14.1421356f},
  };
  for (const Case& c : cases) {
    const RotatedSize size = RotatedBoundingSize(c.width, c.height, c.angle);
    EXPECT_NEAR(size.width, c.expectedWidth, 1e-3) << c.width << "x" << c.height << "@" << c.angle;
    EXPECT_NEAR(size.height, c.expectedHeight, 1e-3) << c.width << "x" << c.height << "@" << c.angle;
  }
}

TEST(RotatedBoundingSize, MatchesTheBoxOfATurnedRectangle) {
  // The box of a turned a × b rectangle is a|cos| + b|sin| by a|sin| + b|cos|.
  for (float angle : {10.0f, 30.0f, 135.0f, 200.0f, 300.0f}) {
    const double radians = angle * 3.1415926535 / 180.0;
    const double c = std::fabs(std::cos(radians));
    const double s = std::fabs(std::sin(radians));
    const RotatedSize size = RotatedBoundingSize(201, 101, angle);
    EXPECT_NEAR(size.width, 200 * c + 100 * s, 1e-3) << angle;
    EXPECT_NEAR(size.height, 200 * s + 100 * c, 1e-3) << angle;
  }
}

}  // namespace
}  // namespace norvak
