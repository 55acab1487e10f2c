/*
 * Turns points and sizes of a borderless window into decisions about dragging, sizing, cursors and
 * limits, on plain integers and without keeping state. FrameActionAt asks SizingDirectionAt for
 * the zone, and CursorForDirection reads the same direction numbers. A change to the numbering
 * must therefore reach both.
 */
#include "skin/frame_geometry.h"

namespace norvak {

namespace {
constexpr int kCorner = 10;
}  // namespace

int SizingDirectionAt(int w, int h, int band, int x, int y) {
  // With h = 100 the sides own rows 11 to 89, and the corners take rows up to 10 and from 90 on.
  const bool sideRows = y >= kCorner + 1 && y < h - kCorner;
  const bool sideColumns = x >= kCorner + 1 && x < w - kCorner;
  if (x <= band && sideRows) return 1;
  if (x >= w - band && sideRows) return 2;
  if (sideColumns && y <= band) return 3;
  if (sideColumns && y >= h - band) return 6;
  if (x <= kCorner && y <= kCorner) return 4;
  if (x >= w - kCorner && y <= kCorner) return 5;
  if (x <= kCorner && y >= h - kCorner) return 7;
  if (x >= w - kCorner && y >= h - kCorner) return 8;
  return 0;
}

SizingCursor CursorForDirection(int direction) {
  switch (direction) {
    case 1: case 2: return SizingCursor::WestEast;
    case 3: case 6: return SizingCursor::NorthSouth;
    case 4: case 8: return SizingCursor::NorthWestSouthEast;
    case 5: case 7: return SizingCursor::NorthEastSouthWest;
    default: return SizingCursor::None;
  }
}

FrameAction FrameActionAt(const FrameState& f, int x, int y) {
  // Tested first, so a press on the strip neither drags nor sizes. Rows 0 to 2 above it still can.
  if (x >= f.stripX && x <= f.stripX + f.stripWidth && y >= 3 && y <= f.stripHeight) return {};
  if (!f.sizable) {
    if (y <= f.captionHeight) return {FrameAction::Kind::DragCaption, 0};
    return {};
  }
  // The sizing zones overlap the caption rows, so they come before the drag test.
  if (int direction = SizingDirectionAt(f.clientWidth, f.clientHeight, f.band, x, y)) {
    return {FrameAction::Kind::Size, direction};
  }
  if (f.captionActive && y <= f.captionHeight) return {FrameAction::Kind::DragCaption, 0};
  return {};
}

Size2 MaximumTrackSize(bool maximized, Size2 screen, int taskbarHeight, Size2 recorded) {
  if (maximized) return {screen.width, screen.height - taskbarHeight};
  return recorded;
}

bool ShouldLeaveTaskbar(bool hasMaximizeBox, Size2 client, Size2 screen) {
  return hasMaximizeBox && client.width == screen.width && client.height == screen.height;
}

EdgeRect ClientInWindowRect(Size2 window, Size2 client, bool verticalScroll, bool horizontalScroll, int scrollBar) {
  const int widthWithBar = client.width + (verticalScroll ? scrollBar : 0);
  const int heightWithBar = client.height + (horizontalScroll ? scrollBar : 0);
  // Floor division: a border is never negative in practice, but stay exact.
  auto halfFloor = [](int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
  // Window 200 wide, client 179, bar 17: (200 - 196) / 2 gives left 2 and right 181.
  const int left = halfFloor(window.width - widthWithBar);
  const int top = halfFloor(window.height - heightWithBar);
  return {left, top, left + client.width, top + client.height};
}

}  // namespace norvak
