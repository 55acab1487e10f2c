/*
 * Makes a borderless window's drawn caption behave like a system one: buttons light up and fade
 * under the pointer, run their commands, and the caption and edges move or size the window. Mouse
 * moves and leaves only record which button fades in and which fades out; the timer then draws one
 * step of each per tick and stops itself when both are done. Moving, sizing and system commands
 * are handed to Windows as messages, and these can run a whole modal loop before they return.
 */
#include "skin/frame_geometry.h"
#include "skin/skin_engine_win.h"

namespace norvak {

namespace {

constexpr UINT kCaptionTimerPeriod = 20;
constexpr int kFadeSteps = 8;
// Eight steps of 30 reach an opacity of 240, and at 20 milliseconds a step a fade takes about 160.
constexpr int kFadeStepOpacity = 30;

FrameState FrameOf(const WindowSkin& skin, int band) {
  FrameState frame;
  frame.clientWidth = skin.ClientWidth();
  frame.clientHeight = skin.ClientHeight();
  frame.band = band;
  frame.captionHeight = skin.captionHeight;
  frame.sizable = skin.sizable != 0;
  frame.captionActive = skin.captionActive != 0;
  frame.stripX = skin.strip.x;
  frame.stripWidth = skin.strip.width;
  frame.stripHeight = skin.strip.height;
  return frame;
}

// Null means no sizing cursor applies, and callers then leave the current cursor alone.
const wchar_t* CursorName(SizingCursor cursor) {
  switch (cursor) {
    case SizingCursor::WestEast: return MAKEINTRESOURCEW(32644);            // IDC_SIZEWE
    case SizingCursor::NorthSouth: return MAKEINTRESOURCEW(32645);          // IDC_SIZENS
    case SizingCursor::NorthWestSouthEast: return MAKEINTRESOURCEW(32642);  // IDC_SIZENWSE
    case SizingCursor::NorthEastSouthWest: return MAKEINTRESOURCEW(32643);  // IDC_SIZENESW
    case SizingCursor::None: break;
  }
  return nullptr;
}

// The window's own handle serves as the timer id; starting and stopping must both use it.
UINT_PTR CaptionTimerId(HWND window) { return reinterpret_cast<UINT_PTR>(window); }

// Button number 0 stands for no button, so an empty fade never counts as running.
bool Fading(const FadeStep& fade) { return fade.button && fade.step < kFadeSteps; }

// The timer ticks only while a button fades in or out: a pointer resting
// on the caption costs nothing.
void StartCaptionTimer(WindowSkin& skin) {
  if (skin.captionTimerRunning || !(Fading(skin.fadeIn) || Fading(skin.fadeOut))) return;
  SetTimer(skin.window, CaptionTimerId(skin.window), kCaptionTimerPeriod, nullptr);
  skin.captionTimerRunning = 1;
}

}  // namespace

void SkinEngine::RunCaptionButton(int windowNumber, int buttonNumber) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin || buttonNumber < 1 || buttonNumber > static_cast<int>(skin->captionButtons.size())) return;
  const CaptionButton& button = skin->captionButtons[static_cast<std::size_t>(buttonNumber) - 1];
  HWND window = skin->window;
  switch (button.kind) {
    case CaptionButtonKind::Close:
      // The window may be gone when this returns, so nothing after it touches the skin.
      SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case CaptionButtonKind::Maximize:
      // The flags change before the message is sent, because SendMessage returns only after the
      // window has handled its new size, and code run during that time should see the new state.
      skin->fullRepaintPending = 1;
      if (skin->maximized) {
        skin->maximized = 0;
        skin->minimized = 0;
        SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
      } else {
        skin->maximized = 1;
        skin->minimized = 0;
        SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      }
      break;
    case CaptionButtonKind::Minimize:
      skin->minimized = 1;
      SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    case CaptionButtonKind::Help:
      if (skin->helpCallback) skin->helpCallback();
      break;
    case CaptionButtonKind::MainMenu:
      if (skin->menuCallback) skin->menuCallback();
      break;
    case CaptionButtonKind::Added:
      if (button.callback) button.callback();
      break;
  }
}

void SkinEngine::OnMouseMove(int number, WindowSkin& skin, int x, int y) {
  // Windows reports a leave once per request, so tracking has to be asked for again after
  // OnMouseLeave clears the flag.
  if (!skin.mouseTracked) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, skin.window, 1};
    TrackMouseEvent(&track);
  }
  hotCaptionButton_ = CaptionButtonAt(number, x, y);
  if (skin.lastHotCaptionButton && skin.lastHotCaptionButton != hotCaptionButton_) {
    // There is room for only one button fading out. If an earlier one is still on its way, it is
    // drawn unlit at once, or it would stay half lit when its place is taken. Going from button 1
    // to 2 then leaves 1 fading out and 2 fading in, both from step 0.
    if (skin.fadeOut.step < kFadeSteps && skin.fadeOut.button) {
      DrawCaptionButton(number, skin.fadeOut.button, nullptr, CaptionButtonState::Normal, 0);
    }
    skin.fadeOut = {skin.lastHotCaptionButton, 0};
  }
  if (hotCaptionButton_ && hotCaptionButton_ != skin.lastHotCaptionButton) {
    skin.fadeIn = {hotCaptionButton_, 0};
  }
  skin.lastHotCaptionButton = hotCaptionButton_;
  if (skin.captionActive) StartCaptionTimer(skin);
  if (!skin.maximized) SetSizingCursor(number, x, y);
}

// Advances both fades by one step. Fading in, step 1 draws at 30 and step 8 at 240; fading out,
// step 1 draws at 210 and step 8 at 0.
void SkinEngine::OnCaptionTimer(int number, WindowSkin& skin) {
  if (skin.fadeIn.button && skin.fadeIn.step <= kFadeSteps - 1) {
    ++skin.fadeIn.step;
    DrawCaptionButton(number, skin.fadeIn.button, nullptr, CaptionButtonState::Normal,
                      skin.fadeIn.step * kFadeStepOpacity);
  }
  if (skin.fadeOut.button && skin.fadeOut.step <= kFadeSteps - 1) {
    ++skin.fadeOut.step;
    DrawCaptionButton(number, skin.fadeOut.button, nullptr, CaptionButtonState::Normal,
                      kFadeSteps * kFadeStepOpacity - skin.fadeOut.step * kFadeStepOpacity);
  }
  if (!Fading(skin.fadeIn) && !Fading(skin.fadeOut)) {
    // Both fades are done: a hot button stays lit without a timer.
    skin.captionTimerRunning = 0;
    KillTimer(skin.window, CaptionTimerId(skin.window));
    skin.fadeOut = {};
    // A finished fade-in is kept while its button is still hot, and dropped once the pointer has
    // gone elsewhere.
    if (skin.fadeIn.button != skin.lastHotCaptionButton) skin.fadeIn = {};
  }
}

void SkinEngine::OnMouseLeave(int number, WindowSkin& skin) {
  skin.mouseTracked = 0;
  if (!skin.lastHotCaptionButton || !skin.captionActive) return;
  // With both fades unfinished, the button already fading out is drawn unlit and the fade-in is
  // dropped, since the fade-out is about to be reused for the button just left.
  if (skin.fadeIn.step <= kFadeSteps - 1 && skin.fadeOut.step <= kFadeSteps - 1) {
    if (skin.fadeOut.button) DrawCaptionButton(number, skin.fadeOut.button, nullptr, CaptionButtonState::Normal, 0);
    skin.fadeIn = {};
  }
  // Must come before the hot button is cleared below, which would lose the number of the button to
  // fade.
  skin.fadeOut = {skin.lastHotCaptionButton, 0};
  skin.lastHotCaptionButton = 0;
  hotCaptionButton_ = 0;
  StartCaptionTimer(skin);
}

void SkinEngine::OnLeftButtonDown(int number, WindowSkin& skin, int x, int y) {
  // Stops the fade-in, so a later timer tick does not paint the normal look over the pressed one.
  skin.fadeIn = {};
  if (!skin.captionActive) return;
  HWND window = skin.window;
  if (!skin.maximized && !skin.minimized) MoveOrSize(number, x, y);
  // The move or size loop may have run in between, and the window may have been closed or its skin
  // moved. It is looked up again by its handle, and the skin reference is not used past this
  // point.
  if (!Refind(window, number)) return;
  hotCaptionButton_ = CaptionButtonAt(number, x, y);
  if (hotCaptionButton_) DrawCaptionButton(number, hotCaptionButton_, nullptr, CaptionButtonState::Pressed, 0);
}

void SkinEngine::MoveOrSize(int windowNumber, int x, int y) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin) return;
  FrameAction action = FrameActionAt(FrameOf(*skin, edgeBand_), x, y);
  switch (action.kind) {
    case FrameAction::Kind::Nothing:
      return;
    case FrameAction::Kind::DragCaption:
      // The system's move loop runs inside this call until the button is released.
      ReleaseCapture();
      SendMessageW(skin->window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      return;
    case FrameAction::Kind::Size:
      if (const wchar_t* cursor = CursorName(CursorForDirection(action.sizeDirection))) {
        SetCursor(LoadCursorW(nullptr, cursor));
      }
      skin->fullRepaintPending = 1;
      ReleaseCapture();
      // The low bits of the command tell Windows which edge or corner to drag: direction 2 makes
      // 0xF002, the right edge.
      SendMessageW(skin->window, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(action.sizeDirection), 0);
      return;
  }
}

void SkinEngine::SetSizingCursor(int windowNumber, int x, int y) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin || !skin->sizable) return;
  int direction = SizingDirectionAt(skin->ClientWidth(), skin->ClientHeight(), edgeBand_, x, y);
  if (const wchar_t* cursor = CursorName(CursorForDirection(direction))) SetCursor(LoadCursorW(nullptr, cursor));
}

}  // namespace norvak
