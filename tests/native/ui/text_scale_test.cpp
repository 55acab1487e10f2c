#include "ui/text_scale.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(TextScaleTest, OnlyTheSettingsOwnRangeCountsAndHeightsRound) {
  struct Case {
    unsigned long stored;
    int scale;
  } cases[] = {{100, 100}, {150, 150}, {225, 225}, {0, 100}, {99, 100}, {226, 100}, {0xFFFFFFFF, 100}};
  for (const Case& c : cases) EXPECT_EQ(UsableTextScale(c.stored), c.scale) << c.stored;
  EXPECT_EQ(TextScaled(13, 100), 13);
  EXPECT_EQ(TextScaled(13, 150), 20);  // 19.5 rounds up
}

}  // namespace
}  // namespace norvak
