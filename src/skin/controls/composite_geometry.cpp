/*
 * Computes hit tests and positions for up-down controls, headers and group boxes from its
 * arguments alone, with no state kept between calls.
 */
#include "skin/controls/composite_geometry.h"

namespace norvak {

int UpDownHalfAt(bool horizontal, int width, int height, int x, int y) {
  return horizontal ? (x > width / 2 ? 1 : 0) : (y > height / 2 ? 1 : 0);
}

UpDownHalves UpDownHalvesOf(bool horizontal, int width, int height) {
  // An odd size loses its spare pixel: 21 gives halves of 10, drawn 9 wide at 0 and 10.
  const int hw = horizontal ? width / 2 : width;
  const int hh = horizontal ? height : height / 2;
  UpDownHalves halves{};
  halves.halfWidth = hw;
  halves.halfHeight = hh;
  halves.first = {0, 0, hw - 1, hh - 1};
  halves.second = horizontal ? HalfRect{hw, 0, hw - 1, hh - 1} : HalfRect{0, hh, hw - 1, hh - 1};
  return halves;
}

int HeaderItemAt(std::span<const ItemSpan> items, int x) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A span of 0 to 100 answers for x from 5 to 95; an item narrower than 10 pixels can't be hit.
    if (x >= items[i].left + kHeaderDeadZone && x <= items[i].right - kHeaderDeadZone) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

int HeaderTextX(TextAlign align, int textWidth, int imageWidth, int margin, int itemWidth) {
  // Item 100, text 60, image 16, margin 6: 82 fits, so right gives 24 and centre 9.
  const bool tooWide = textWidth + imageWidth + margin >= itemWidth;
  switch (align) {
    case TextAlign::Right: return tooWide ? margin : itemWidth - imageWidth - textWidth;
    case TextAlign::Centre: return tooWide ? margin : (itemWidth - imageWidth - margin - textWidth) / 2;
    case TextAlign::Left: break;
  }
  return margin;
}

int HeaderFaceWidth(bool lastItem, bool parentIsListView, int itemLeft, int itemRight, int parentWidth) {
  // An item from 150 to 200 in a list 300 wide is painted 150 wide instead of 50.
  if (lastItem && parentIsListView && itemRight < parentWidth) return parentWidth - itemLeft;
  return itemRight - itemLeft;
}

int GroupCaptionX(long style, int boxWidth, int textWidth) {
  const bool left = (style & 0x100) != 0;
  const bool right = (style & 0x200) != 0;
  if (left && right) return (boxWidth - textWidth) / 2;
  if (left) return 10;
  return boxWidth - textWidth - 10;
}

}  // namespace norvak
