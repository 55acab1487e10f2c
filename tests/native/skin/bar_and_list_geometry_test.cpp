/*
 * Checks the arithmetic behind progress bars, trackbars and list frames. The functions take plain
 * numbers and style bits and return shapes or flags, so the tests need no window. Most run a table
 * of cases and stream the case into the failure message, which tells which row broke.
 */
#include <gtest/gtest.h>

#include "skin/controls/bar_geometry.h"
#include "skin/controls/list_frame_rules.h"

namespace norvak {
namespace {

// The filled length is width x position / range, and the shape is 3 pixels smaller with an offset
// of 1: half of 200 is 100, giving x 1 and width 97. A vertical fill grows upward, so 25 % of 200
// is 50 and starts at 200 - 50 + 1 = 151 with height 47. At position 1 the length is 2, less than
// the 3 taken off, so nothing is shown; position 2 leaves exactly 1 pixel.
TEST(ProgressFillTest, FillFollowsThePositionAndTheDirection) {
  struct Case {
    const char* name;
    int width, height, position, low, high;
    bool vertical;
    bool shown;
    FloatBox shape;
  };
  const Case cases[] = {
      {"empty at 0", 200, 20, 0, 0, 100, false, false, {}},
      {"half of 0..100", 200, 20, 50, 0, 100, false, true, {1, 1, 97, 17}},
      // The update window's bar at 42 %: 42 x 6.01 = 252.42, truncated.
      {"update bar at 42", 601, 24, 42, 0, 100, false, true, {1, 1, 249, 21}},
      {"full", 200, 20, 100, 0, 100, false, true, {1, 1, 197, 17}},
      {"vertical from the bottom", 20, 200, 25, 0, 100, true, true, {1, 151, 17, 47}},
      {"a sliver too thin for the shape", 200, 20, 1, 0, 100, false, false, {}},
      {"just wide enough", 200, 20, 2, 0, 100, false, true, {1, 1, 1, 17}},
      {"empty range", 200, 20, 5, 0, 0, false, false, {}},
  };
  for (const Case& c : cases) {
    const ProgressFill fill = ProgressFillOf(c.width, c.height, c.position, c.low, c.high, c.vertical);
    EXPECT_EQ(fill.shown, c.shown) << c.name;
    // A hidden fill has no shape worth comparing.
    if (!c.shown) continue;
    EXPECT_FLOAT_EQ(fill.shape.x, c.shape.x) << c.name;
    EXPECT_FLOAT_EQ(fill.shape.y, c.shape.y) << c.name;
    EXPECT_FLOAT_EQ(fill.shape.width, c.shape.width) << c.name;
    EXPECT_FLOAT_EQ(fill.shape.height, c.shape.height) << c.name;
  }
}

// The gradient follows the bar's thickness, not its length: 19 is 20 - 1 in both cases. For the
// upright bar both ends lie at y 150, the top of the 50-pixel fill.
TEST(ProgressFillTest, GradientRunsAcrossTheBar) {
  const ProgressFill across = ProgressFillOf(200, 20, 50, 0, 100, false);
  EXPECT_FLOAT_EQ(across.gradientY2, 19);
  EXPECT_FLOAT_EQ(across.gradientX2, 0);
  const ProgressFill upright = ProgressFillOf(20, 200, 25, 0, 100, true);
  EXPECT_FLOAT_EQ(upright.gradientY1, 150);
  EXPECT_FLOAT_EQ(upright.gradientY2, 150);
  EXPECT_FLOAT_EQ(upright.gradientX2, 19);
}

// Bit 0x2 makes the bar vertical and 0x20 adds the selection range. The tick bits have a
// precedence when combined: 0x10 beats the others, and 0x4 beats 0x8.
TEST(TrackbarLayoutTest, StyleBitsGiveOrientationTicksAndSelection) {
  struct Case {
    unsigned long style;
    bool vertical;
    TickPlacement ticks;
    bool selection;
  };
  const Case cases[] = {
      {0x0, false, TickPlacement::BottomOrRight, false},
      {0x2, true, TickPlacement::BottomOrRight, false},
      {0x4, false, TickPlacement::TopOrLeft, false},
      {0x8, false, TickPlacement::Both, false},
      {0x10 | 0x4 | 0x8, false, TickPlacement::None, false},  // no ticks wins
      {0x4 | 0x8, false, TickPlacement::TopOrLeft, false},
      {0x20 | 0x2, true, TickPlacement::BottomOrRight, true},
  };
  for (const Case& c : cases) {
    const TrackbarLayout layout = TrackbarLayoutOf(c.style);
    EXPECT_EQ(layout.vertical, c.vertical) << std::hex << c.style;
    EXPECT_EQ(layout.ticks, c.ticks) << std::hex << c.style;
    EXPECT_EQ(layout.selectionRange, c.selection) << std::hex << c.style;
  }
  EXPECT_EQ(ThumbDiameter(true), 11);
  EXPECT_EQ(ThumbDiameter(false), 4);
  EXPECT_EQ(ThumbShift(TickPlacement::TopOrLeft), 2);
  EXPECT_EQ(ThumbShift(TickPlacement::Both), 1);
  EXPECT_EQ(ThumbShift(TickPlacement::BottomOrRight), 0);
  EXPECT_EQ(ThumbShift(TickPlacement::None), 0);
}

// Position 50 of 0..100 on a channel from 10 to 110 lands at 60. Positions outside the range stick
// to the nearer end, and an empty range such as 3..3 gives the start, where a plain division would
// be by zero.
TEST(TrackbarLayoutTest, ChannelPointsAreClampedToTheRange) {
  EXPECT_FLOAT_EQ(ChannelPoint(10, 110, 50, 0, 100), 60);
  EXPECT_FLOAT_EQ(ChannelPoint(10, 110, -5, 0, 100), 10);
  EXPECT_FLOAT_EQ(ChannelPoint(10, 110, 500, 0, 100), 110);
  EXPECT_FLOAT_EQ(ChannelPoint(10, 110, 3, 3, 3), 10);
}

TEST(ListFrameRulesTest, OnlyControlsWithABorderGetTheFrame) {
  struct Case {
    unsigned long style, exStyle;
    bool comboList;
    bool framed;
  };
  // One border bit is enough, whatever else is set: 0x188 is framed because it contains 0x100. The
  // combo list flag overrides even two border bits.
  const Case cases[] = {
      {0, 0, false, false},              // the main window's number list
      {0x800000, 0, false, true},        // WS_BORDER
      {0, 0x200, false, true},           // client edge
      {0, 0x100, false, true},           // window edge
      {0, 0x1, false, true},             // modal frame
      {0, 0x300, false, true},
      {0, 0x188, false, true},
      {0, 0x20, false, false},           // transparent is no border
      {0x800000, 0x200, true, false},    // a combo box's list never
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListShowsFrame(c.style, c.exStyle, c.comboList), c.framed) << std::hex << c.style << " " << c.exStyle;
  }
}

// The edge is half of what client and scroll bar leave over: (100 - 79 - 17) / 2 = 2. The scroll
// bar counts as part of the inner area, so the width is 79 + 17 = 96.
TEST(ListFrameRulesTest, InnerAreaTakesTheScrollBarsOnTheirSide) {
  // A 2-pixel sunken edge around a 96 x 46 client and a 17-pixel scroll bar.
  const InnerArea withBar = InnerAreaOf(100, 50, 79, 46, 17, 0);
  EXPECT_EQ(withBar.left, 2);
  EXPECT_EQ(withBar.top, 2);
  EXPECT_EQ(withBar.width, 96);
  EXPECT_EQ(withBar.height, 46);
  const InnerArea plain = InnerAreaOf(100, 50, 100, 50, 0, 0);
  EXPECT_EQ(plain.left, 0);
  EXPECT_EQ(plain.width, 100);
}

TEST(ListFrameRulesTest, ArrowKeysAreTheFourCursorKeys) {
  // The scan runs past both ends of 0x25 to 0x28, so a range that is one key too wide fails as
  // well.
  for (unsigned key = 0x20; key < 0x30; ++key) EXPECT_EQ(IsArrowKey(key), key >= 0x25 && key <= 0x28) << key;
}

}  // namespace
}  // namespace norvak
