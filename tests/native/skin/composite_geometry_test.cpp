/*
 * Checks the layout of up-down controls, list headers and group box captions using plain numbers.
 * Hit tests return small codes: the up-down gives 0 or 1 for its halves, while the header counts
 * items from 1 and keeps 0 for a miss.
 */
#include "skin/controls/composite_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvak {
namespace {

// The middle is an integer division and still belongs to the first half: for height 21 it is 10,
// so y 10 gives 0 and y 11 gives 1. The coordinate across the control's direction does not matter.
TEST(UpDownGeometry, SecondHalfStartsPastHalfTheSize) {
  struct Case {
    bool horizontal;
    int x, y, half;
  } cases[] = {{false, 5, 0, 0}, {false, 5, 10, 0}, {false, 5, 11, 1}, {false, 30, 5, 0},
               {true, 20, 5, 0}, {true, 21, 5, 1},  {true, 5, 19, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(UpDownHalfAt(c.horizontal, 40, 21, c.x, c.y), c.half) << c.horizontal << " " << c.x << "," << c.y;
  }
  const UpDownHalves vertical = UpDownHalvesOf(false, 17, 31);
  EXPECT_EQ(vertical.second.y, 15);
  EXPECT_EQ(vertical.first.height, 14);
  const UpDownHalves horizontal = UpDownHalvesOf(true, 31, 17);
  EXPECT_EQ(horizontal.second.x, 15);
  EXPECT_EQ(horizontal.second.width, 14);
}

// An item from 0 to 100 answers from 5 to 95 inclusive, so 96 to 104 around a divider hits
// nothing.
TEST(HeaderGeometry, ItemsHaveAFivePixelDeadZoneAtBothEdges) {
  const std::vector<ItemSpan> items{{0, 100}, {100, 180}, {180, 270}};
  struct Case {
    int x, item;
  } cases[] = {{4, 0}, {5, 1}, {95, 1}, {96, 0}, {104, 0}, {105, 2}, {175, 2}, {176, 0}, {185, 3}, {266, 0}, {400, 0}};
  for (const Case& c : cases) EXPECT_EQ(HeaderItemAt(items, c.x), c.item) << c.x;
}

// In a width of 100, right-aligned text of 30 starts at 70, or at 54 beside a 16-pixel image;
// centred text starts at (100 - 6 - 30) / 2 = 32. Results left of the margin are raised to 6.
TEST(HeaderGeometry, TextStartsByAlignmentUnlessItIsTooWide) {
  struct Case {
    TextAlign align;
    int text, image, expected;
  } cases[] = {{TextAlign::Left, 30, 0, 6},   {TextAlign::Right, 30, 0, 70},   {TextAlign::Right, 30, 16, 54},
               {TextAlign::Centre, 30, 0, 32}, {TextAlign::Centre, 94, 0, 6}, {TextAlign::Right, 90, 10, 6}};
  for (const Case& c : cases) EXPECT_EQ(HeaderTextX(c.align, c.text, c.image, 6, 100), c.expected) << c.text;
}

// Stretching needs both flags: 380 - 180 = 200 instead of 90. An item already reaching past the
// edge keeps its own 220.
TEST(HeaderGeometry, OnlyTheLastItemOfAListViewStretchesToItsEdge) {
  EXPECT_EQ(HeaderFaceWidth(true, true, 180, 270, 380), 200);
  EXPECT_EQ(HeaderFaceWidth(false, true, 100, 180, 380), 80);
  EXPECT_EQ(HeaderFaceWidth(true, false, 180, 270, 380), 90);
  EXPECT_EQ(HeaderFaceWidth(true, true, 180, 400, 380), 220);
}

// Centre is both alignment bits together, so 0x300 must be compared as a pair; testing 0x100 alone
// would take it for left.
TEST(GroupBoxGeometry, CaptionPlacementFollowsTheAlignmentBits) {
  EXPECT_EQ(GroupCaptionX(0x300, 200, 40), 80);   // centred
  EXPECT_EQ(GroupCaptionX(0x100, 200, 40), 10);   // left
  EXPECT_EQ(GroupCaptionX(0x200, 200, 40), 150);  // right
  EXPECT_EQ(GroupCaptionX(0x7, 200, 40), 150);    // no alignment: 10 from the right
}

}  // namespace
}  // namespace norvak
