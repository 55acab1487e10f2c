/*
 * Works on plain numbers without the Windows headers, which is why style bits and key codes are
 * written out here.
 */
#include "skin/controls/list_frame_rules.h"

namespace norvak {

namespace {
constexpr unsigned long kBorder = 0x800000;  // WS_BORDER
// WS_EX_DLGMODALFRAME, WS_EX_WINDOWEDGE, WS_EX_CLIENTEDGE: any edge at all.
constexpr unsigned long kEdgeExStyles = 0x1 | 0x100 | 0x200;
}  // namespace

bool ListShowsFrame(unsigned long style, unsigned long exStyle, bool isComboList) {
  if (isComboList) return false;
  return (style & kBorder) != 0 || (exStyle & kEdgeExStyles) != 0;
}

// A window 200 wide with a client of 179 and a scroll bar of 17 gives width 196 and left 2.
InnerArea InnerAreaOf(int windowWidth, int windowHeight, int clientWidth, int clientHeight,
                      int verticalScrollWidth, int horizontalScrollHeight) {
  InnerArea area;
  area.width = clientWidth + verticalScrollWidth;
  area.height = clientHeight + horizontalScrollHeight;
  area.left = (windowWidth - area.width) / 2;
  area.top = (windowHeight - area.height) / 2;
  // An area larger than the window would start at a negative place; it starts at 0 and keeps its
  // size.
  if (area.left < 0) area.left = 0;
  if (area.top < 0) area.top = 0;
  return area;
}

bool IsArrowKey(unsigned virtualKey) { return virtualKey >= 0x25 && virtualKey <= 0x28; }

}  // namespace norvak
