/*
 * Checks the average colour of a picture whose pixels come from a callback. The generator is
 * passed in with a fixed seed, which keeps the runs repeatable.
 */
#include "skin/picture_average.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(PictureAverage, OneColourPictureGivesExactlyThatColour) {
  std::mt19937 random(7);
  EXPECT_EQ(AverageColour(1000, 574, [](int, int) { return 0x123456u; }, random), 0x123456u);
}

TEST(PictureAverage, HalvesAverageOut) {
  std::mt19937 random(7);
  // Left half black, right half white: the mean lies near grey.
  std::uint32_t average = AverageColour(100, 10, [](int x, int) { return x < 50 ? 0u : 0xFFFFFFu; }, random);
  // The true mean of each channel is 127.5; the tolerance accepts 115 to 139.
  for (int shift : {0, 8, 16}) {
    int channel = static_cast<int>((average >> shift) & 0xFF);
    EXPECT_NEAR(channel, 127, 12);
  }
}

TEST(PictureAverage, EmptyPictureIsBlack) {
  std::mt19937 random(7);
  // The callback would give white, so black can only come from the empty size.
  EXPECT_EQ(AverageColour(0, 10, [](int, int) { return 0xFFFFFFu; }, random), 0u);
}

}  // namespace
}  // namespace norvak
