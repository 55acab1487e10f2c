#include <windows.h>

#include <commctrl.h>

#include "skin/child_skinning_win.h"
#include "skin/skin_engine_win.h"
#include "skin/window_properties_win.h"
#include "ui/window_dpi_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

CaptionButton MakeCaptionButton(CaptionButtonKind kind, std::span<const std::uint8_t> image,
                                std::span<const std::uint8_t> secondImage, const char* tooltip) {
  CaptionButton button;
  button.kind = kind;
  button.width = CaptionButtonWidth(kind);
  button.image.assign(image.begin(), image.end());
  button.secondImage.assign(secondImage.begin(), secondImage.end());
  button.tooltip = tooltip;
  return button;
}

std::vector<CaptionButtonKind> KindsOf(const std::vector<CaptionButton>& buttons) {
  std::vector<CaptionButtonKind> kinds;
  for (const CaptionButton& button : buttons) kinds.push_back(button.kind);
  return kinds;
}

TTTOOLINFOW ToolFor(HWND window, std::size_t index, const CaptionButton& button) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = 0;  // the window procedure relays the mouse messages
  tool.hwnd = window;
  tool.uId = index + 1;
  tool.rect = {static_cast<LONG>(button.rect.x), static_cast<LONG>(button.rect.y),
               static_cast<LONG>(button.rect.x + button.rect.width),
               static_cast<LONG>(button.rect.y + button.rect.height)};
  return tool;
}

}  // namespace

void SkinEngine::AttachWindow(HWND window, const AttachOptions& options) {
  if (!window || windows_.NumberOf(window)) return;
  auto skin = std::make_unique<WindowSkin>();
  skin->window = window;
  skin->scale = WindowScale(window);
  skin->metrics = CaptionMetricsFor(skin->scale);
  skin->requestedCaptionHeight = options.captionHeight.value_or(kMinimumCaptionHeight);
  skin->captionHeight = CaptionHeightFor(skin->requestedCaptionHeight, skin->scale);
  skin->captionActive = options.captionActive;
  skin->sizable = options.sizable;
  skin->helpButton = options.helpButton;
  skin->helpCallback = options.helpCallback;
  skin->menuButton = options.menuButton;
  skin->menuCallback = options.menuCallback;
  skin->titleShown = options.titleShown;
  skin->captionGloss = options.captionGloss;
  skin->ownPicture = options.ownPicture;
  skin->ownPictureMode = options.ownPictureMode.value_or(settings_.pictureMode);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  skin->minimizeButton = (style & WS_MINIMIZEBOX) ? 1 : 0;
  skin->maximizeButton = (style & WS_MAXIMIZEBOX) ? 1 : 0;
  skin->maxWidth = GetSystemMetrics(SM_CXSCREEN);
  skin->maxHeight = GetSystemMetrics(SM_CYSCREEN);

  const CaptionPictures pictures = PicturesFor(*skin);
  if (skin->helpButton) {
    skin->captionButtons.push_back(MakeCaptionButton(CaptionButtonKind::Help, pictures.help, {}, "帮助"));
  }
  if (skin->menuButton) {
    skin->captionButtons.push_back(MakeCaptionButton(CaptionButtonKind::MainMenu, pictures.menu, {}, "主菜单"));
  }
  if (skin->minimizeButton) {
    skin->captionButtons.push_back(
        MakeCaptionButton(CaptionButtonKind::Minimize, pictures.minimize, {}, "最小化"));
  }
  if (skin->maximizeButton) {
    skin->captionButtons.push_back(
        MakeCaptionButton(CaptionButtonKind::Maximize, pictures.maximize, pictures.restore, "最大化"));
  }
  skin->captionButtons.push_back(MakeCaptionButton(CaptionButtonKind::Close, pictures.close, {}, "关闭"));
  SizeCaptionButtons(*skin);
  skin->strip.x = StripXAtAttach(skin->ClientWidth(), edgeBand_, skin->strip.width, skin->metrics);
  skin->strip.y = 0;

  SetWindowLongPtrW(window, GWL_STYLE, style | WS_SYSMENU);
  const int number = windows_.Append(std::move(skin));
  WindowSkin& record = *windows_.At(number);

  LayoutCaptionButtons(number);
  if (options.bottomBarHeight > 0) {
    SetBottomBar(number, options.bottomBarHeight, options.bottomBarItems);
    SetBottomBarStyle(number, 0, 0xFFFFFF, std::string("宋体"), 12.0f);
  }
  LayoutBottomBar(number);
  SkinChildren(*this, number, window);

  record.attached = 1;
  record.fullRepaintPending = 1;
  record.previousProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinEngine::WindowProcEntry)));
  skin_prop::SetHandle(window, skin_prop::kPreviousProc, record.previousProc);
  skin_prop::SetNumber(window, skin_prop::kWindowNumber, number);
}

CaptionPictures SkinEngine::PicturesFor(const WindowSkin& skin) const {
  // A picture source, when set, is asked for the window's DPI; otherwise one set of pictures
  // serves all scales.
  return pictureSource_ ? pictureSource_(skin.scale.dpi) : pictures_;
}

void SkinEngine::TakeCaptionPictures(WindowSkin& skin) const {
  const CaptionPictures pictures = PicturesFor(skin);
  auto take = [](std::vector<std::uint8_t>& image, std::span<const std::uint8_t> bytes) {
    image.assign(bytes.begin(), bytes.end());
  };
  // Goes by kind rather than by position, since added buttons shift the others along the list.
  for (CaptionButton& button : skin.captionButtons) {
    switch (button.kind) {
      case CaptionButtonKind::Help: take(button.image, pictures.help); break;
      case CaptionButtonKind::MainMenu: take(button.image, pictures.menu); break;
      case CaptionButtonKind::Minimize: take(button.image, pictures.minimize); break;
      case CaptionButtonKind::Maximize:
        take(button.image, pictures.maximize);
        take(button.secondImage, pictures.restore);
        break;
      case CaptionButtonKind::Close: take(button.image, pictures.close); break;
      case CaptionButtonKind::Added: break;  // the caller's own picture
    }
  }
}

void SkinEngine::SizeCaptionButtons(WindowSkin& skin) {
  for (CaptionButton& button : skin.captionButtons) {
    button.width = CaptionButtonWidth(button.kind, skin.metrics);
    button.height = skin.metrics.buttonHeight;
  }
  skin.strip.width = StripWidth(KindsOf(skin.captionButtons), skin.metrics);
  skin.strip.height = skin.metrics.stripHeight;
}

void SkinEngine::ChangeScale(int windowNumber, int dpi) {
  WindowSkin* skin = windows_.At(windowNumber);
  // An unchanged DPI returns early and keeps the cached background.
  if (!skin || dpi <= 0 || skin->scale.dpi == dpi) return;
  skin->scale = DisplayScale{dpi};
  skin->metrics = CaptionMetricsFor(skin->scale);
  skin->captionHeight = CaptionHeightFor(skin->requestedCaptionHeight, skin->scale);
  // Needs the new metrics from above and must precede the layout, which places the strip by its
  // width.
  SizeCaptionButtons(*skin);
  TakeCaptionPictures(*skin);
  LayoutCaptionButtons(windowNumber);
  // Same size or not, the region's corners and the picture are the old scale's.
  skin->regionWidth = skin->regionHeight = 0;
  skin->backgroundCache.Reset();
  skin->fullRepaintPending = 1;
}

void SkinEngine::CreateCaptionTooltips(WindowSkin& skin) {
  skin.captionTooltipsTried = true;
  skin.captionTooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, skin.window,
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!skin.captionTooltips) return;
  for (std::size_t i = 0; i < skin.captionButtons.size(); ++i) {
    std::wstring text = ToWideText(skin.captionButtons[i].tooltip);
    TTTOOLINFOW tool = ToolFor(skin.window, i, skin.captionButtons[i]);
    tool.lpszText = text.data();
    if (SendMessageW(skin.captionTooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
      ++skin.captionTooltipCount;
    }
  }
}

void SkinEngine::LayoutCaptionButtons(int windowNumber) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin) return;
  // The strip moves first, because each button's rectangle is computed from its x.
  skin->strip.x = StripXAfterLayout(skin->ClientWidth(), skin->strip.width);
  for (std::size_t i = 0; i < skin->captionButtons.size(); ++i) {
    CaptionButton& button = skin->captionButtons[i];
    button.rect =
        CaptionButtonRect(skin->strip.x, skin->strip.y, static_cast<int>(i) + 1, button.kind, skin->metrics);
    if (!skin->captionTooltips) continue;
    std::wstring text = ToWideText(button.tooltip);
    TTTOOLINFOW tool = ToolFor(skin->window, i, button);
    // Indexes from the tool count on have no tool yet. With three tools and a fourth button put in
    // front, ids 1 to 3 are updated and index 3 is added as id 4.
    if (static_cast<int>(i) >= skin->captionTooltipCount) {
      tool.lpszText = text.data();
      if (SendMessageW(skin->captionTooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
        ++skin->captionTooltipCount;
      }
      continue;
    }
    SendMessageW(skin->captionTooltips, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    // The text is renewed along with the rectangle, since the button at this position may have
    // changed.
    tool.lpszText = text.data();
    SendMessageW(skin->captionTooltips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void SkinEngine::AddCaptionButton(HWND window, std::span<const std::uint8_t> image, std::string_view tooltip,
                                  SkinCallback callback) {
  WindowSkin* skin = windows_.At(windows_.NumberOf(window));
  if (!skin) return;
  CaptionButton button;
  button.kind = CaptionButtonKind::Added;
  button.width = skin->metrics.buttonWidth;
  button.height = skin->metrics.buttonHeight;
  button.image.assign(image.begin(), image.end());
  button.tooltip = std::string(tooltip);
  button.callback = callback;
  // Inserting at the front raises the number of each existing button by one, so numbers must not
  // be kept across this call.
  skin->captionButtons.insert(skin->captionButtons.begin(), std::move(button));
  // One step is enough here; a later scale change computes the width anew from all kinds.
  skin->strip.width += skin->metrics.ButtonStep();
  LayoutCaptionButtons(windows_.NumberOf(window));
  skin->fullRepaintPending = 1;
  InvalidateRect(window, nullptr, FALSE);
}

void SkinEngine::SetHelpCallback(HWND window, SkinCallback callback) {
  if (WindowSkin* skin = windows_.At(windows_.NumberOf(window))) skin->helpCallback = callback;
}

void SkinEngine::SetMenuCallback(HWND window, SkinCallback callback) {
  if (WindowSkin* skin = windows_.At(windows_.NumberOf(window))) skin->menuCallback = callback;
}

// Searched on each call because the number shifts: 2 behind a minimize button alone, 3 once a
// button has been added in front.
int SkinEngine::MaximizeButtonNumber(int windowNumber) const {
  const WindowSkin* skin = windows_.At(windowNumber);
  if (!skin) return 0;
  for (std::size_t i = 0; i < skin->captionButtons.size(); ++i) {
    if (skin->captionButtons[i].kind == CaptionButtonKind::Maximize) return static_cast<int>(i) + 1;
  }
  return 0;
}

int SkinEngine::CaptionButtonAt(int windowNumber, int x, int y) const {
  const WindowSkin* skin = windows_.At(windowNumber);
  if (!skin) return 0;
  std::vector<FloatRect> rects;
  for (const CaptionButton& button : skin->captionButtons) rects.push_back(button.rect);
  // The qualifier reaches the free function; the bare name would find this member instead.
  return norvak::CaptionButtonAt(rects, skin->strip, x, y);
}

RECT SkinEngine::CaptionStripRect(int windowNumber) const {
  const WindowSkin* skin = windows_.At(windowNumber);
  if (!skin) return {};
  return {skin->strip.x, skin->strip.y, skin->strip.x + skin->strip.width, skin->strip.y + skin->strip.height};
}

void SkinEngine::LayoutDockedChildren(int windowNumber) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin) return;
  const int width = skin->ClientWidth();
  const int height = skin->ClientHeight();
  for (const DockedChild& child : skin->dockedChildren) {
    // A client of 400 by 300 with top 30 and a bar of 25 gives 396 by 242. The child ends at 272,
    // three pixels above the bar.
    MoveWindow(child.window, 2, child.top, width - 4, height - child.top - skin->bottomBarHeight - 3, TRUE);
  }
}

}  // namespace norvak
