#pragma once
// What the engine keeps for one skinned top-level window.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/gfx_bitmap_win.h"
#include "ui/gdi_handles_win.h"

#include "skin/caption_geometry.h"
#include "skin/control_records_win.h"
#include "skin/skin_settings.h"

namespace norvak {

using SkinCallback = void (*)();

struct CaptionButton {
  int width = 26;
  int height = kCaptionButtonHeight;
  std::vector<std::uint8_t> image;
  std::vector<std::uint8_t> secondImage;  // the maximize button's restore picture
  std::vector<std::uint8_t> thirdImage;
  CaptionButtonKind kind = CaptionButtonKind::Close;
  std::string tooltip;
  SkinCallback callback = nullptr;  // buttons added by AddCaptionButton
  FloatRect rect;                   // client coordinates
};

struct BottomBarItem {
  std::string text;
  std::vector<std::uint8_t> image;
  int value = 0;
};

// A button number paired with its fade step (0..8).
struct FadeStep {
  int button = 0;
  int step = 0;
};

struct DockedChild {
  HWND window = nullptr;
  int top = 0;
};

struct WindowSkin {
  HWND window = nullptr;
  // The window's display scale and the caption's lengths at it: every
  // length below is in the window's pixels, made from 96-DPI ones.
  DisplayScale scale;
  CaptionMetrics metrics;
  int requestedCaptionHeight = kMinimumCaptionHeight;  // 96-DPI units
  int captionHeight = kMinimumCaptionHeight;
  int helpButton = 0, menuButton = 0;
  int minimizeButton = 0, maximizeButton = 0;
  int closeButton = 1;
  int titleShown = 1;
  int captionGloss = 0;
  WNDPROC previousProc = nullptr;
  std::vector<std::uint8_t> ownPicture;
  PictureMode ownPictureMode = PictureMode::Natural;
  COLORREF ownBackColour = 0;
  std::vector<CaptionButton> captionButtons;
  PixelRect strip{0, 0, 0, kStripHeight};
  HGDIOBJ captionCacheOld = nullptr;
  HBITMAP captionCacheBitmap = nullptr;
  HGDIOBJ bottomCacheOld = nullptr;
  HBITMAP bottomCacheBitmap = nullptr;
  int maximized = 0, minimized = 0;
  int minWidth = 200, minHeight = 150;  // 96-DPI units
  int maxWidth = 0, maxHeight = 0;
  int sizable = 0;
  int captionActive = 1;
  COLORREF titleColour = 0xFFFFFF;
  COLORREF titleShadowColour = 0x808080;
  std::string titleFontName = "宋体";
  float titleFontSize = 12;
  int titleFontStyle = 1;
  int lastHotCaptionButton = 0;
  int hotControlKind = 0;  // 0 button, 1 edit, 2 trackbar, 3 combo, 4 list, 8 up-down, 9 header
  HWND hotEditParent = nullptr;
  SkinCallback helpCallback = nullptr, menuCallback = nullptr;
  // Made at the window's first mouse message: a window starts without one.
  HWND captionTooltips = nullptr;
  bool captionTooltipsTried = false;
  int bottomBarHeight = 0;
  RECT bottomBarRect{};
  std::vector<BottomBarItem> bottomBarItems;
  int bottomBarStyle = 1;
  COLORREF bottomBarTextColour = 0xFFFFFF;
  std::string bottomBarFontName = "宋体";
  float bottomBarFontSize = 12;
  std::vector<ButtonSkin> buttons;
  std::vector<EditSkin> edits;
  std::vector<ListSkin> lists;
  std::vector<TrackbarSkin> trackbars;
  std::vector<ProgressSkin> progressBars;
  std::vector<ComboSkin> combos;
  std::vector<UpDownSkin> upDowns;
  std::vector<HeaderSkin> headers;
  std::vector<LabelSkin> labels;
  int fullRepaintPending = 1;
  // The size the window's rounded region was made for: set again only when
  // the size changes, since setting it makes the system redo the frame.
  int regionWidth = 0, regionHeight = 0;
  HDC backBuffer = nullptr;
  HBITMAP backBufferBitmap = nullptr;
  void* backBufferBits = nullptr;  // top-down 32-bit pixels of the back buffer
  int backBufferWidth = 0, backBufferHeight = 0;
  std::unique_ptr<GfxBitmap> backBufferImage;  // the drawing layer's view of the same pixels
  // The picture (and the border) composed at the window's size: a full
  // paint copies it instead of scaling and stroking again.
  GdiObject<HBITMAP> backgroundCache;
  int backgroundCacheWidth = 0, backgroundCacheHeight = 0;
  unsigned backgroundCacheGeneration = 0;
  int backgroundCacheBorder = 0;
  // Grows whenever the back buffer is composed anew, so that what was
  // copied from it (a list's veiled ground) knows it is stale.
  unsigned backBufferGeneration = 0;
  HDC captionCache = nullptr;
  HDC bottomCache = nullptr;
  int hotControlNumber = 0, controlUnderMouse = 0;
  int captionTooltipCount = 0;
  std::vector<PanelSkin> panels;
  int attached = 0;
  std::vector<DockedChild> dockedChildren;
  int mouseTracked = 0;
  FadeStep fadeIn, fadeOut;
  int captionTimerRunning = 0;

  int ClientWidth() const;
  int ClientHeight() const;
  bool HasBottomBar() const { return bottomBarHeight > 0; }
};

}  // namespace norvak
