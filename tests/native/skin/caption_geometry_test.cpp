/*
 * Pins the pixel layout of the caption button strip: its width, its place at the window's right
 * edge, the button rectangles, and the areas for clicks, hovering and the title. The numbers
 * depend on each other. A strip of minimize and close is 68 wide, which puts it at 783 in an
 * 850-pixel window, and the button, hit and hover tests start from that position.
 */
#include "skin/caption_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvak {
namespace {

using K = CaptionButtonKind;

// A button takes 26 pixels, close takes 38, one pixel separates neighbours, and 3 are added at the
// end. Six buttons give 130 + 38 + 5 + 3 = 176.
TEST(CaptionStrip, WidthCountsButtonsSeparatorsAndMargin) {
  struct Case {
    std::vector<K> buttons;
    int width;
  };
  const Case cases[] = {
      {{K::Close}, 41},                                       // 38 + 3
      {{K::Minimize, K::Close}, 68},                          // 26 + 38 + 1 + 3
      {{K::Minimize, K::Maximize, K::Close}, 95},             // 26 + 26 + 38 + 2 + 3
      {{K::Added, K::Help, K::MainMenu, K::Minimize, K::Maximize, K::Close}, 26 * 5 + 38 + 5 + 3},
  };
  for (const Case& c : cases) EXPECT_EQ(StripWidth(c.buttons), c.width) << c.buttons.size() << " buttons";
}

// The two placements differ by 3 pixels for the same window: 850 - 68 - 2 = 780 on attaching, and
// 850 - 68 + 1 = 783 after a layout. A caption height of 0 selects 25, while 30 is kept.
TEST(CaptionStrip, PlacedAtTheRightEdge) {
  EXPECT_EQ(StripXAtAttach(850, 0, 68), 780);
  EXPECT_EQ(StripXAfterLayout(850, 68), 783);
  EXPECT_EQ(CaptionHeightFor(0), 25);
  EXPECT_EQ(CaptionHeightFor(30), 30);
}

// The first button starts 2 pixels into the strip, at 785, and the next one 27 further on, at 812.
// The index counts from 1.
TEST(CaptionStrip, ButtonsStepByTwentySevenAndCloseIsWider) {
  FloatRect minimize = CaptionButtonRect(783, 0, 1, K::Minimize);
  FloatRect close = CaptionButtonRect(783, 0, 2, K::Close);
  EXPECT_FLOAT_EQ(minimize.x, 785);
  EXPECT_FLOAT_EQ(minimize.y, 1);
  EXPECT_FLOAT_EQ(minimize.width, 26);
  EXPECT_FLOAT_EQ(minimize.height, 18);
  EXPECT_FLOAT_EQ(close.x, 812);
  EXPECT_FLOAT_EQ(close.width, 40);
}

// Results are positions counted from 1, with 0 for no button. Minimize spans 785 to 811, so 786 to
// 810 hit it, and 811 and 812 belong to neither button.
TEST(CaptionStrip, HitTestIsStrictlyInsideAndZeroOffTheStrip) {
  const PixelRect strip{783, 0, 68, 22};
  const std::vector<FloatRect> buttons = {CaptionButtonRect(783, 0, 1, K::Minimize),
                                          CaptionButtonRect(783, 0, 2, K::Close)};
  struct Case {
    int x, y, button;
  };
  const Case cases[] = {
      {790, 10, 1},  {786, 2, 1},   {810, 18, 1},  // inside the minimize button
      {785, 10, 0},  {811, 10, 0},                 // its left and right edges are outside
      {812, 10, 0},  {813, 10, 2},  {851, 10, 2},  // the close button, to the window's edge
      {790, 1, 0},   {790, 19, 0},                 // top and bottom edges
      {782, 10, 0},                                // left of the strip
      {790, 23, 0},                                // below the strip
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaptionButtonAt(buttons, strip, c.x, c.y), c.button) << c.x << "," << c.y;
  }
}

// The zone includes its borders: x from 783 - 2 = 781 to 783 + 68 = 851, and y up to 22.
TEST(CaptionStrip, HoverZoneReachesTwoPixelsLeft) {
  const PixelRect strip{783, 0, 68, 22};
  EXPECT_TRUE(IsOverStrip(strip, 781, 0));
  EXPECT_FALSE(IsOverStrip(strip, 780, 5));
  EXPECT_TRUE(IsOverStrip(strip, 851, 22));
  EXPECT_FALSE(IsOverStrip(strip, 852, 5));
  EXPECT_FALSE(IsOverStrip(strip, 800, 23));
}

TEST(CaptionStrip, TitleAreaLeavesRoomForTheStrip) {
  PixelRect title = TitleArea(850, 68, 0);
  EXPECT_EQ(title.x, 6);
  EXPECT_EQ(title.y, 5);
  EXPECT_EQ(title.width, 850 - 68 - 10);
  EXPECT_EQ(title.height, 32);
}

}  // namespace
}  // namespace norvak
