#pragma once
// Hit tests and placements of the composite control skins: plain numbers,
// no window system.
#include <span>

namespace norvak {

// --- up-down controls
// 1 when (x, y) lies in the second half (bottom, or right when horizontal):
// past half the size, integer division.
int UpDownHalfAt(bool horizontal, int width, int height, int x, int y);

struct HalfRect {
  int x, y, width, height;
};
struct UpDownHalves {
  HalfRect first, second;  // the size of a half is (hw - 1, hh - 1) as drawn
  int halfWidth, halfHeight;
};
UpDownHalves UpDownHalvesOf(bool horizontal, int width, int height);

// --- headers
struct ItemSpan {
  int left, right;
};
inline constexpr int kHeaderDeadZone = 5;
// 1-based item whose span holds x at least 5 pixels from either edge; 0 over
// a divider or outside every item.
int HeaderItemAt(std::span<const ItemSpan> items, int x);

enum class TextAlign { Left, Right, Centre };
// Where an item's image and text start: a text too wide for the item starts
// at the margin whatever its alignment.
int HeaderTextX(TextAlign align, int textWidth, int imageWidth, int margin, int itemWidth);

// The painted width of an item: the last item of a list view's header runs
// to the list's right edge.
int HeaderFaceWidth(bool lastItem, bool parentIsListView, int itemLeft, int itemRight, int parentWidth);

// --- group boxes
// x of the caption from the button style bits: both 0x100 and 0x200
// (centred), 0x100 only (left, 10 in), otherwise 10 in from the right.
int GroupCaptionX(long style, int boxWidth, int textWidth);

}  // namespace norvak
