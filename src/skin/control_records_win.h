#pragma once
// The records a control skin keeps for each control it subclassed. Every
// record starts with the control and the procedure it replaced; the control
// skins add what their kind needs.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gdi_handles_win.h"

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
// The veiled picture under a list's client area, kept while the window's
// picture, the veil and the list's place stay what they were: a scrolled or
// updated list copies it instead of composing and veiling it again. `work`
// is where the items are drawn over a copy before they reach the screen.
struct KeptListGround {
  GdiObject<HBITMAP> ground, work;
  RECT area{};  // the client area, in the window
  unsigned generation = 0;
  int opacity = -1;
};

// A list's frame as last drawn over the picture, and what it was drawn for:
// repainted unchanged it is copied, not composed and stroked again.
struct KeptListFrame {
  GdiObject<HBITMAP> picture;
  RECT placeAndInner[2]{};  // the window rectangle in the window, the inner area
  int hot = -1, focused = -1, veilOpacity = -1;
  COLORREF accent = 0;
  unsigned generation = 0;
};

struct ListSkin : ControlRecord {
  int focused = 0;
  int hot = 0;
  int arrowScrolling = 0;  // from an arrow key's key-down to the next key-up
  KeptListGround veiled;
  KeptListFrame frame;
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
struct ComboSkin : ControlRecord {
  int focused = 0;
};
struct UpDownSkin : ControlRecord {
  int hover = 0;
  int hotHalf = 0;  // 0 first (top or left), 1 second
  int pressed = 0;
  int horizontal = 0;        // read once, at attach
  LPARAM lastButtonPos = 0;  // of the last left-button press or release
};

struct HeaderSkin : ControlRecord {
  int hover = 0;
  int hotItem = 0;  // 1-based, 0 none
  int paintedHotItem = 0;
  int clickable = 0;
  int pressedItem = 0;
  int buttonDown = 0;
  std::string fontName = "宋体";
  int fontStyle = 0;
  int fontSize = 12;  // pixels
  HIMAGELIST imageList = nullptr;
};

struct LabelSkin : ControlRecord {
  COLORREF backColour = 0;  // the key colour shown as what lies behind
};

struct DockedPanelChild {
  HWND window = nullptr;
  int top = 0;
};

struct PanelSkin : ControlRecord {
  COLORREF veilColour = 0;  // 0: no veil
  int veilAlpha = 255;
  int framed = 0;
  int fullRepaintPending = 1;
  int rounded = 0;  // a group box
  int paint = 1;    // 0: the panel keeps its own look, only its children are skinned
  std::string fontName = "宋体";
  int fontSize = 12;
  int fontStyle = 0;
  std::vector<DockedPanelChild> dockedChildren = std::vector<DockedPanelChild>(1);
};

}  // namespace norvak
