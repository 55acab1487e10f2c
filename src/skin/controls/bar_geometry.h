#pragma once
// Plain-number geometry of the skinned progress bars and trackbars: where
// the filled part lies and how the trackbar's style bits read.

namespace norvak {

struct FloatBox {
  float x = 0, y = 0, width = 0, height = 0;
};

// The filled part of a progress bar and the line its gradient runs along.
struct ProgressFill {
  bool shown = false;  // false at position 0: only the empty trough
  FloatBox shape;      // the rounded fill shape
  float gradientX1 = 0, gradientY1 = 0, gradientX2 = 0, gradientY2 = 0;
};

// A horizontal bar fills from the left, a vertical one from the bottom. The
// fill is measured from 0, not from the range's low end: every bar of the
// program starts its range at 0.
ProgressFill ProgressFillOf(int width, int height, int position, int low, int high, bool vertical);

enum class TickPlacement { TopOrLeft = 0, BottomOrRight = 1, Both = 2, None = 3 };

struct TrackbarLayout {
  bool vertical = false;
  TickPlacement ticks = TickPlacement::BottomOrRight;
  bool selectionRange = false;
};

TrackbarLayout TrackbarLayoutOf(unsigned long style);

// The thumb's diameter: large while the mouse is over the trackbar.
int ThumbDiameter(bool hot);

// How far the thumb moves across the channel, away from the ticks.
int ThumbShift(TickPlacement ticks);

// Where a value lies along a channel that runs from `start` to `end` pixels
// for the range low..high.
float ChannelPoint(int start, int end, int value, int low, int high);

}  // namespace norvak
