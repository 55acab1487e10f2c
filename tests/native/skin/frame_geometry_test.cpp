/*
 * Checks what a press at a client point does to a skinned window's frame, which cursor goes with a
 * sizing direction, how large a window may become beside the taskbar, and where the client area
 * sits inside its window. Each answer is computed from plain numbers, so no window is created. The
 * hit tests share the frame built by Frame, which varies only in sizability and band.
 */
#include "skin/frame_geometry.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

// The strip starts at 333 and is 68 wide, so it ends at 401, one pixel past the client's right
// edge.
FrameState Frame(bool sizable, int band = 0) {
  FrameState frame;
  frame.clientWidth = 400;
  frame.clientHeight = 300;
  frame.band = band;
  frame.captionHeight = 25;
  frame.sizable = sizable;
  frame.stripX = 333;
  frame.stripWidth = 68;
  return frame;
}

TEST(FrameAction, FixedWindowDragsByItsCaptionOnly) {
  struct Case {
    int x, y;
    FrameAction::Kind kind;
  };
  // The caption height is inclusive: y 25 still drags and y 26 does not.
  const Case cases[] = {
      {100, 0, FrameAction::Kind::DragCaption},  {100, 25, FrameAction::Kind::DragCaption},
      {100, 26, FrameAction::Kind::Nothing},     {0, 299, FrameAction::Kind::Nothing},
      {340, 10, FrameAction::Kind::Nothing},     // on the caption buttons
      {340, 2, FrameAction::Kind::DragCaption},  // above them the caption still drags
  };
  for (const Case& c : cases) EXPECT_EQ(FrameActionAt(Frame(false), c.x, c.y).kind, c.kind) << c.x << "," << c.y;
}

TEST(FrameAction, SizableWindowSizesFromEdgesAndCorners) {
  struct Case {
    int x, y, direction;
  };
  // A band of 4 takes in x 396, because 400 - 4 counts as the right edge already. Where two bands
  // meet, the corner's direction wins over either side's.
  const Case cases[] = {
      {2, 150, 1}, {398, 150, 2}, {200, 2, 3}, {200, 298, 6},
      {3, 3, 4},   {396, 2, 5},   {3, 296, 7}, {396, 296, 8},
  };
  for (const Case& c : cases) {
    FrameAction action = FrameActionAt(Frame(true, 4), c.x, c.y);
    EXPECT_EQ(action.kind, FrameAction::Kind::Size) << c.x << "," << c.y;
    EXPECT_EQ(action.sizeDirection, c.direction) << c.x << "," << c.y;
  }
  EXPECT_EQ(FrameActionAt(Frame(true, 4), 200, 20).kind, FrameAction::Kind::DragCaption);
  EXPECT_EQ(FrameActionAt(Frame(true, 4), 200, 150).kind, FrameAction::Kind::Nothing);
}

TEST(FrameAction, CursorsFollowTheDirection) {
  EXPECT_EQ(CursorForDirection(1), SizingCursor::WestEast);
  EXPECT_EQ(CursorForDirection(6), SizingCursor::NorthSouth);
  EXPECT_EQ(CursorForDirection(8), SizingCursor::NorthWestSouthEast);
  EXPECT_EQ(CursorForDirection(5), SizingCursor::NorthEastSouthWest);
  EXPECT_EQ(CursorForDirection(0), SizingCursor::None);
}

TEST(WindowLimits, MaximizedWindowLeavesTheTaskbar) {
  const Size2 screen{1280, 1024};
  // The taskbar's 40 pixels come off the height only when maximized: 1024 - 40 = 984.
  Size2 largest = MaximumTrackSize(true, screen, 40, {1280, 1024});
  EXPECT_EQ(largest.width, 1280);
  EXPECT_EQ(largest.height, 984);
  largest = MaximumTrackSize(false, screen, 40, {1000, 700});
  EXPECT_EQ(largest.height, 700);
  EXPECT_TRUE(ShouldLeaveTaskbar(true, screen, screen));
  EXPECT_FALSE(ShouldLeaveTaskbar(false, screen, screen));
  // A window 984 high does not cover the screen, so there is nothing to leave.
  EXPECT_FALSE(ShouldLeaveTaskbar(true, {1280, 984}, screen));
}

TEST(ClientInWindow, BordersAreEvenAndScrollBarsCountOnTheirSide) {
  // The spare 4 pixels are split evenly: (104 - 100) / 2 = 2 on each side.
  EdgeRect plain = ClientInWindowRect({104, 29}, {100, 25}, false, false);
  EXPECT_EQ(plain.left, 2);
  EXPECT_EQ(plain.top, 2);
  EXPECT_EQ(plain.right, 102);
  EXPECT_EQ(plain.bottom, 27);
  // 121 wide with a 17-pixel bar: the border is 2 on the left only.
  EdgeRect scrolled = ClientInWindowRect({121, 104}, {100, 100}, true, false);
  EXPECT_EQ(scrolled.left, 2);
  EXPECT_EQ(scrolled.right, 102);
  EXPECT_EQ(scrolled.top, 2);
}

}  // namespace
}  // namespace norvak
