/*
 * Turns four corners about the origin and takes, on each axis, the larger extent of the two
 * diagonals.
 */
#include "gfx/rotated_bounds.h"

#include <algorithm>
#include <cmath>

namespace norvak {

namespace {

// The value the rotated copy has always used; kept so sizes stay the same.
constexpr double kPi = 3.1415926535;

struct Corner {
  double x;
  double y;
};

}  // namespace

RotatedSize RotatedBoundingSize(float width, float height, float angleDegrees) {
  const double a = (width - 1.0) / 2.0;
  const double b = (height - 1.0) / 2.0;
  const double radians = angleDegrees * kPi / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  auto turn = [&](double x, double y) { return Corner{x * c + y * s, -x * s + y * c}; };
  const Corner p1 = turn(-a, b);
  const Corner p2 = turn(a, b);
  const Corner p3 = turn(-a, -b);
  const Corner p4 = turn(a, -b);
  // p1 and p4 are opposite corners, as are p2 and p3. For 100 × 50 at 90 degrees, a is 49.5 and b
  // is 24.5, so w comes to about 49 and h to about 99.
  const double w = std::max(std::fabs(p4.x - p1.x), std::fabs(p3.x - p2.x));
  const double h = std::max(std::fabs(p4.y - p1.y), std::fabs(p3.y - p2.y));
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace norvak
