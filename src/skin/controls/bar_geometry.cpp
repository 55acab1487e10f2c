/*
 * Works out where a progress bar's fill and its gradient lie, reads a trackbar's style bits into a
 * layout, and maps a value to a point on the channel. The functions share no state and each result
 * depends on the arguments alone.
 */
#include "skin/controls/bar_geometry.h"

namespace norvak {

namespace {
// Trackbar style bits.
constexpr unsigned long kVertical = 0x2, kTop = 0x4, kBoth = 0x8, kNoTicks = 0x10, kSelectionRange = 0x20;
}  // namespace

ProgressFill ProgressFillOf(int width, int height, int position, int low, int high, bool vertical) {
  ProgressFill fill;
  const int range = high - low;
  if (range <= 0 || position <= 0) return fill;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  float left = 0, top = 0, filledWidth = 0, filledHeight = 0;
  if (!vertical) {
    // Cut down to whole pixels: position 30 of 100 on a bar 250 wide fills 75, and the shape below
    // becomes 72 wide from x 1.
    filledWidth = static_cast<float>(static_cast<int>(static_cast<float>(position) * (w / static_cast<float>(range))));
    filledHeight = h;
    fill.gradientY2 = h - 1;
  } else {
    const float step = h / static_cast<float>(range);
    filledHeight = static_cast<float>(static_cast<int>(static_cast<float>(position) * step));
    // The fill grows upwards: at position 25 of 100 on a height of 200, it is 50 high and starts
    // at 150.
    top = h - step * static_cast<float>(position);
    filledWidth = w;
    fill.gradientY1 = top;
    fill.gradientX2 = w - 1;
    // Both ends share one y, so the gradient runs across the bar, not along it.
    fill.gradientY2 = top;
  }
  // The shape is 3 pixels smaller than the filled part: a sliver of 1 to 3
  // pixels would turn it inside out, so it shows nothing yet.
  if (filledWidth <= 3 || filledHeight <= 3) return fill;
  fill.shown = true;
  fill.shape = {left + 1, top + 1, filledWidth - 3, filledHeight - 3};
  return fill;
}

TrackbarLayout TrackbarLayoutOf(unsigned long style) {
  TrackbarLayout layout;
  layout.vertical = (style & kVertical) != 0;
  // The order decides when several bits are set: no ticks goes before top, and top before both.
  if (style & kNoTicks) {
    layout.ticks = TickPlacement::None;
  } else if (style & kTop) {
    layout.ticks = TickPlacement::TopOrLeft;
  } else if (style & kBoth) {
    layout.ticks = TickPlacement::Both;
  } else {
    layout.ticks = TickPlacement::BottomOrRight;
  }
  layout.selectionRange = (style & kSelectionRange) != 0;
  return layout;
}

int ThumbDiameter(bool hot) { return hot ? 11 : 4; }

int ThumbShift(TickPlacement ticks) {
  switch (ticks) {
    case TickPlacement::TopOrLeft: return 2;
    case TickPlacement::Both: return 1;
    default: return 0;
  }
}

float ChannelPoint(int start, int end, int value, int low, int high) {
  // An empty range would divide by zero below, so it yields the start.
  if (high <= low) return static_cast<float>(start);
  if (value < low) value = low;
  if (value > high) value = high;
  // Value 25 of 0 to 50 on a channel from 10 to 110 gives 60.
  return static_cast<float>(start) +
         static_cast<float>(end - start) * static_cast<float>(value - low) / static_cast<float>(high - low);
}

}  // namespace norvak
