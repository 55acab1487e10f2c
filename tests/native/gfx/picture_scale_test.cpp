#include "gfx/picture_scale.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(PictureScaleFor, TakesTheNearestDrawnScaleAndTheLargerOnATie) {
  struct Case {
    int dpi;
    int scale;
  };
  const Case cases[] = {
      {96, 100},   // 100 %: the pictures as drawn, pixel for pixel
      {119, 100},  // just under the middle of 100 and 150
      {120, 150},  // 125 %: a tie, shrunk from 150 rather than enlarged from 100
      {144, 150},  {167, 150},
      {168, 200},  // 175 %: a tie again
      {192, 200},  {288, 200},  // 300 %: no larger one is drawn
      {72, 100},   {0, 100},    // below 100 % and nonsense: never below the smallest
  };
  for (const Case& c : cases) EXPECT_EQ(PictureScaleFor(c.dpi), c.scale) << c.dpi;
}

}  // namespace
}  // namespace norvak
