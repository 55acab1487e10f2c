#pragma once
// Which list controls get the skin's frame, where the area inside the frame
// lies, and which keys scroll a list.

namespace norvak {

// A control without a border of any kind (and a combo box's list) shows no
// skin frame.
bool ListShowsFrame(unsigned long style, unsigned long exStyle, bool isComboList);

struct InnerArea {
  int left = 0, top = 0, width = 0, height = 0;
};

// The client area plus the scroll bars shown beside it, centred in the
// window rectangle: borders are taken as even on opposite sides.
InnerArea InnerAreaOf(int windowWidth, int windowHeight, int clientWidth, int clientHeight,
                      int verticalScrollWidth, int horizontalScrollHeight);

// The arrow keys (virtual keys 0x25 to 0x28).
bool IsArrowKey(unsigned virtualKey);

}  // namespace norvak
