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

struct EditSkin : ControlRecord {
  int focused = 0;
  int hot = 0;  // never set: the window's hot control says which edit is hot
  int mouseDown = 0;
};
struct ListSkin : ControlRecord {};
struct TrackbarSkin : ControlRecord {};
struct ProgressSkin : ControlRecord {};
struct ComboSkin : ControlRecord {
  int focused = 0;
};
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
