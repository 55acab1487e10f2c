#pragma once
// The records a control skin keeps for each control it subclassed. Every
// record starts with the control and the procedure it replaced; the control
// skins add what their kind needs.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace norvak {

struct ControlRecord {
  HWND window = nullptr;
  WNDPROC previousProc = nullptr;
};

struct ButtonSkin : ControlRecord {
  int kind = 0;  // 0 push, 1 one image, 3 four images, 4 radio, 5 check box
  std::vector<std::uint8_t> normalImage, hotImage, pressedImage, disabledImage;
  int iconFlag = 0;
  std::string text;
  int focused = 0;
  int checked = 0;
  HWND parent = nullptr;
  HWND tooltip = nullptr;
  std::string fontName = "宋体";
  float fontSize = 12;
  int fontStyle = 0;
};

struct EditSkin : ControlRecord {};
struct ListSkin : ControlRecord {
  int focused = 0;
  int hot = 0;
  int arrowScrolling = 0;  // from an arrow key's key-down to the next key-up
};

struct TrackbarSkin : ControlRecord {
  int vertical = 0;
  int tickPlacement = 1;  // 0 top or left, 1 bottom or right, 2 both sides, 3 none
  int hot = 0;
  int selectionRange = 0;
};

struct ProgressSkin : ControlRecord {
  int vertical = 0;
};
struct ComboSkin : ControlRecord {};
struct UpDownSkin : ControlRecord {};
struct HeaderSkin : ControlRecord {};

struct LabelSkin : ControlRecord {
  COLORREF backColour = 0;
};

struct PanelSkin : ControlRecord {
  COLORREF veilColour = 0;  // 0: no veil
  int veilAlpha = 0;
  int rounded = 0;
  int paint = 1;
};

}  // namespace norvak
