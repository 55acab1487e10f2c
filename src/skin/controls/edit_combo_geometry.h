#pragma once
// The frames of edit and combo boxes: where the inner area lies that the
// control paints itself, and which outline each state gets.

#include "skin/controls/button_geometry.h"

namespace norvak {

struct IntBox {
  int x = 0, y = 0, width = 0, height = 0;
};

// The client area widened by a vertical scroll bar and heightened by a
// horizontal one, centred in the window rectangle (the border is even).
IntBox EditInnerArea(int windowWidth, int windowHeight, int clientWidth, int clientHeight, int verticalScrollWidth,
                     int horizontalScrollHeight);

enum class FrameInk { Accent, Black };

struct FrameOutline {
  FrameInk ink = FrameInk::Black;
  int alpha = 80;
  float penWidth = 1;
  BoxF rect;
  bool focusRing = false;  // drawn over the outline, on the frame's two outer pixels
};

// Hot lights the outline; focus adds the focus ring over either look.
FrameOutline EditFrameOutline(int windowWidth, int windowHeight, bool focused, bool hot);

struct ComboLayout {
  int buttonX = 0, buttonY = 2, buttonWidth = 18, buttonHeight = 0;
  bool hasDropButton = false;   // CBS_DROPDOWN, CBS_DROPDOWNLIST
  bool isDropDownList = false;  // draws its own text
  bool clipsChildren = false;   // CBS_SIMPLE, CBS_DROPDOWNLIST
  BoxF text;
};

// Lengths are 96 DPI's, scaled with the display.
ComboLayout ComboLayoutOf(unsigned long style, int windowWidth, int windowHeight, const DisplayScale& scale = {});

}  // namespace norvak
