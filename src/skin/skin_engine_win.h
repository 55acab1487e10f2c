#pragma once
// The one skin engine of the process: the skin-wide settings, the table of
// skinned windows and every operation on them. Window procedures are static
// trampolines that reach the engine through Current().
#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "skin/decoded_images_win.h"
#include "skin/memory_dc_registry_win.h"
#include "skin/skin_settings.h"
#include "skin/system_look_win.h"
#include "skin/window_table_win.h"
#include "ui/gdi_handles_win.h"

namespace norvak {

class GfxGraphics;

// A drawing surface over a window's back buffer pixels.
bool CreateBackBufferSurface(const WindowSkin& skin, GfxGraphics& surface);

// How AttachWindow sets up a window; every member has the engine's default.
struct AttachOptions {
  std::optional<int> captionHeight;
  int captionActive = 1;
  int sizable = 0;
  int helpButton = 0;
  SkinCallback helpCallback = nullptr;
  int menuButton = 0;
  SkinCallback menuCallback = nullptr;
  int titleShown = 1;
  int captionGloss = 0;
  int bottomBarHeight = 0;
  std::vector<BottomBarItem> bottomBarItems;
  std::vector<std::uint8_t> ownPicture;
  std::optional<PictureMode> ownPictureMode;
};

// The pictures the caption buttons are drawn with (PNG bytes).
struct CaptionPictures {
  std::span<const std::uint8_t> help, menu, minimize, maximize, restore, close;
};

// The caption pictures drawn for a DPI (the nearest of the sizes there are).
using CaptionPictureSource = CaptionPictures (*)(int dpi);

enum class CaptionButtonState { Normal, Pressed };

class SkinEngine {
 public:
  // The engine becomes Current() until it is destroyed.
  SkinEngine(HICON applicationIcon, CaptionPictures pictures);
  SkinEngine(const SkinEngine&) = delete;
  SkinEngine& operator=(const SkinEngine&) = delete;
  ~SkinEngine();

  static SkinEngine* Current();

  // From now on, each window's caption buttons take their pictures for the
  // window's DPI, at attach and when the DPI changes.
  void SetCaptionPictureSource(CaptionPictureSource source) { pictureSource_ = source; }

  // --- skin-wide settings, as shown: under the system's look without the
  // picture and the veils, the accent the system's highlight
  const SkinSettings& Settings() const { return systemLook_ ? shown_ : settings_; }

  // --- the system's look (a high-contrast theme)
  bool SystemLook() const { return systemLook_; }
  const SystemInks& Inks() const { return inks_; }
  // Reads the theme again and, when the look changed, repaints every window.
  void FollowSystemLook();
  void SetSystemLookSource(SystemLookSource source);
  // The colour of a control's text: its own, or the system's one for its kind.
  COLORREF TextColourOf(HWND control) const;
  // Starts decoding picture bytes that windows will be skinned with, and
  // measuring their colour, while the caller goes on making a window; the
  // bytes must stay (DecodedImages::Prefetch). With the first window's
  // client size, the picture is also stretched to it there, so that the
  // window's first paint only copies it.
  void PrefetchPicture(std::span<const std::uint8_t> bytes, std::optional<SIZE> firstWindowSize = std::nullopt);
  // Picture from a file or from bytes; back colour and accent colour given
  // or not (an accent of -1 follows the back colour); mode 4 when not given.
  bool SetSkinPicture(std::wstring_view fileName, std::span<const std::uint8_t> bytes,
                      std::optional<COLORREF> backColour, std::optional<std::int64_t> accentColour,
                      std::optional<PictureMode> mode);
  void SetSkinOptions(int childSkinning, std::optional<int> veilOpacity, std::optional<int> trackbarStyle);
  COLORREF GetBackColour() const { return settings_.backColour; }
  void SetTextColour(HWND control, COLORREF colour);

  // --- windows
  WindowTable& Windows() { return windows_; }
  const WindowTable& Windows() const { return windows_; }
  MemoryDcRegistry& MemoryDcs() { return memoryDcs_; }
  int HotCaptionButton() const { return hotCaptionButton_; }
  DecodedImages& Images() { return images_; }
  HICON ApplicationIcon() const { return applicationIcon_; }
  int EdgeBand() const { return edgeBand_; }

  void AttachWindow(HWND window, const AttachOptions& options = {});
  void RunCaptionButton(int windowNumber, int buttonNumber);
  void AddCaptionButton(HWND window, std::span<const std::uint8_t> image, std::string_view tooltip,
                        SkinCallback callback);
  void SetHelpCallback(HWND window, SkinCallback callback);
  void SetMenuCallback(HWND window, SkinCallback callback);
  int MaximizeButtonNumber(int windowNumber) const;
  int CaptionButtonAt(int windowNumber, int x, int y) const;
  RECT CaptionStripRect(int windowNumber) const;
  void MoveOrSize(int windowNumber, int x, int y);
  void SetSizingCursor(int windowNumber, int x, int y);
  void LayoutDockedChildren(int windowNumber);

  // --- painting
  void FullPaint(int windowNumber, HDC dc, bool show);
  void ShowBackBuffer(int windowNumber, HDC paintDc);
  // Onto a fresh surface; `pixels` are its own, for a picture that covers it.
  void PaintBackground(GfxGraphics& surface, int windowNumber, const PixelTarget& pixels);
  void PaintBorder(GfxGraphics& surface, int windowNumber);
  void PaintSeparators(int windowNumber, int buttonNumber, GfxGraphics& surface);
  void RestoreFromCaptionCache(int windowNumber, int x, int y, int width, int height);
  void RestoreFromBottomCache(int windowNumber, int x, int y, int width, int height);
  void DrawCaptionButton(int windowNumber, int buttonNumber, GfxGraphics* surface, CaptionButtonState state,
                         int opacity);
  void DrawHoverGlow(GfxGraphics& surface, int windowNumber, int buttonNumber, int opacity);
  void LayoutCaptionButtons(int windowNumber);
  // The window moved to a monitor of another DPI: lengths, caption and
  // pictures at the new scale; the coming resize paints it all again.
  void ChangeScale(int windowNumber, int dpi);
  void SizeCaptionButtons(WindowSkin& skin);
  CaptionPictures PicturesFor(const WindowSkin& skin) const;
  void TakeCaptionPictures(WindowSkin& skin) const;
  void DrawTitle(int windowNumber, GfxGraphics* surface, std::optional<std::wstring> text);
  void SetTitleFont(HWND window, std::optional<std::string> fontName, std::optional<float> size,
                    std::optional<COLORREF> colour, std::optional<COLORREF> shadowColour,
                    std::optional<int> style);
  bool SetWindowPicture(HWND window, std::span<const std::uint8_t> bytes, std::optional<PictureMode> mode);

  // --- bottom bar (no window of the program has one)
  void SetBottomBar(int windowNumber, int height, std::vector<BottomBarItem> items);
  void LayoutBottomBar(int windowNumber);
  void DrawBottomBarItem(int windowNumber, int itemNumber, GfxGraphics* surface);
  void ChangeBottomBarItem(int windowNumber, int itemNumber, const BottomBarItem& item);
  void SetBottomBarStyle(int windowNumber, int style, std::optional<COLORREF> textColour,
                         std::optional<std::string> fontName, std::optional<float> fontSize);

  // --- control backgrounds
  // A registered memory DC holding what lies beneath `area` (control
  // coordinates) on the window; empty when the control has no skinned window.
  RegisteredDc ComposeBackground(HWND control, const RECT& area);
  HBITMAP VeilBitmap(HWND control);
  // Builds the back buffer now when the window has none yet.
  void EnsureBackBuffer(int windowNumber);
  int WindowNumberOf(HWND window) const { return windows_.NumberOf(window); }
  int OwnerWindowNumber(HWND control) const;
  int PanelNumberOf(int windowNumber, HWND window) const;

  // The answer to a WM_CTLCOLOR* message of `control`, given by the window
  // procedure and by panels alike; false leaves it to the previous procedure.
  bool AnswerColourMessage(UINT message, HDC dc, HWND control, LRESULT& result);
  // Repaints an edit, list box or combo box whose notification changes what
  // it shows over the picture.
  void InvalidateOnCommand(WPARAM wParam, LPARAM lParam);

  // The window procedure every skinned top-level window receives.
  static LRESULT CALLBACK WindowProcEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT PassOn(const WindowSkin* skin, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The window's record and number after a call that may have run a modal
  // loop or sent messages: the window may be gone, and the windows after a
  // destroyed one renumbered. Null when the window has no record any more.
  WindowSkin* Refind(HWND window, int& number);
  void OnMouseMove(int number, WindowSkin& skin, int x, int y);
  void OnCaptionTimer(int number, WindowSkin& skin);
  void OnMouseLeave(int number, WindowSkin& skin);
  void OnLeftButtonDown(int number, WindowSkin& skin, int x, int y);
  void OnWindowPosChanged(int number, WindowSkin& skin);
  void OnGetMinMaxInfo(WindowSkin& skin, MINMAXINFO& info);
  void OnSysCommand(WindowSkin& skin, WPARAM command);
  void OnPaint(int number, WindowSkin& skin);
  LRESULT AnswerCaptionParts(int number, const WindowSkin& skin, WPARAM wParam, LPARAM lParam);
  void TearDown(int number);
  void ReleaseAnsweredBrushes(HWND window);
  void RefreshWindows();
  void InvalidateSkinnedControls(const WindowSkin& skin);
  void CreateCaptionTooltips(WindowSkin& skin);
  void ResetCaptionButtons(WindowSkin& skin);
  bool ReadyBackBuffer(WindowSkin& skin);
  // Copies the composed picture and border into the back buffer, composing
  // them first when the size or the picture changed.
  void CopyBackground(int windowNumber, WindowSkin& skin);

  void UpdateShownSettings();
  void RestyleForLook();

  SkinSettings settings_;  // as the program chose them
  SkinSettings shown_;  // under the system's look only
  SystemLookSource lookSource_ = MachineLook();
  bool systemLook_ = false;
  SystemInks inks_;
  WindowTable windows_;
  MemoryDcRegistry memoryDcs_;
  HICON applicationIcon_ = nullptr;
  // The icon at each size the titles draw it, from its own image of that
  // size where it has one.
  std::map<int, OwnedIcon> titleIcons_;
  HICON TitleIcon(int size);
  CaptionPictures pictures_;
  CaptionPictureSource pictureSource_ = nullptr;
  DecodedImages images_;
  unsigned pictureGeneration_ = 1;  // counts picture changes, for the background caches
  int edgeBand_ = 0;  // nothing sets it: the windows are not sizable
  int hotCaptionButton_ = 0;
};

// The window's skin record, or null when it is not skinned.
WindowSkin* SkinOf(SkinEngine& engine, int windowNumber);

}  // namespace norvak
