#pragma once
// Moving, sizing and maximizing a borderless window: which zone a press
// falls in, how big the window may get, where a child's client area lies.

namespace norvak {

// What a left-button press in the client area does.
struct FrameAction {
  enum class Kind { Nothing, DragCaption, Size } kind = Kind::Nothing;
  int sizeDirection = 0;  // 1..8, added to SC_SIZE (left, right, top, top-left, top-right, bottom, bottom-left, bottom-right)
};

enum class SizingCursor { None, WestEast, NorthSouth, NorthWestSouthEast, NorthEastSouthWest };

struct FrameState {
  int clientWidth = 0, clientHeight = 0;
  int band = 0;
  int captionHeight = 25;
  bool sizable = false;
  bool captionActive = true;
  int stripX = 0, stripWidth = 0, stripHeight = 22;
};

FrameAction FrameActionAt(const FrameState& frame, int x, int y);

// The sizing zone's direction (1..8) at the point, 0 outside every zone.
int SizingDirectionAt(int clientWidth, int clientHeight, int band, int x, int y);
SizingCursor CursorForDirection(int direction);

struct Size2 {
  int width = 0, height = 0;
};

// The largest the window may be tracked to.
Size2 MaximumTrackSize(bool maximized, Size2 screen, int taskbarHeight, Size2 recorded);

// A window with a maximize box that the system made exactly screen-sized is
// shrunk to leave the taskbar: the size to give it, or none.
bool ShouldLeaveTaskbar(bool hasMaximizeBox, Size2 client, Size2 screen);

struct EdgeRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Where a control's client area lies inside its window rectangle. The
// borders are assumed even on both sides; a scroll bar's width (17 pixels at
// 96 DPI; the system's metric at the control's DPI) counts only on its own side.
inline constexpr int kScrollBarWidth = 17;
EdgeRect ClientInWindowRect(Size2 window, Size2 client, bool verticalScroll, bool horizontalScroll,
                            int scrollBar = kScrollBarWidth);

}  // namespace norvak
