#include <windows.h>

#include <commctrl.h>

#include "skin/controls/button_skin_win.h"
#include "skin/controls/control_fonts_win.h"
#include "skin/controls/list_skin_win.h"
#include "skin/frame_geometry.h"
#include "skin/skin_engine_win.h"
#include "skin/window_properties_win.h"
#include "skin/working_set_flush_win.h"
#include "ui/accessible_object_win.h"
#include "ui/tooltip_relay_win.h"

namespace norvak {

namespace {

int TaskbarHeight() {
  HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  RECT rect{};
  // Without a taskbar the height is 0, and a maximized window gets the whole screen height.
  if (!taskbar || !GetWindowRect(taskbar, &rect)) return 0;
  return rect.bottom - rect.top;
}

// windowsx.h would also define macros that clash with the drawing layer.
int PointX(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
// The cast to short keeps the sign: a high word of 0xFFFB is -5, not 65531. Coordinates turn
// negative above or left of the client area.
int PointY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

Size2 ScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

bool ClassIs(HWND window, const wchar_t* name) {
  wchar_t className[32]{};
  GetClassNameW(window, className, 32);
  return lstrcmpiW(className, name) == 0;
}

}  // namespace

// Win32 calls a plain function without an object, so the engine is fetched through Current().
LRESULT CALLBACK SkinEngine::WindowProcEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (SkinEngine* engine = Current()) return engine->WindowProc(window, message, wParam, lParam);
  // The engine is gone (the program is ending): the window keeps working.
  if (auto previous = skin_prop::GetHandle<WNDPROC>(window, skin_prop::kPreviousProc)) {
    return CallWindowProcW(previous, window, message, wParam, lParam);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT SkinEngine::PassOn(const WindowSkin* skin, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = skin ? skin->previousProc : skin_prop::GetHandle<WNDPROC>(window, skin_prop::kPreviousProc);
  // CallWindowProcW is needed rather than a direct call, because the stored value may be a handle
  // that only it understands.
  if (previous) return CallWindowProcW(previous, window, message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

WindowSkin* SkinEngine::Refind(HWND window, int& number) {
  number = windows_.NumberOf(window);
  return windows_.At(number);
}

LRESULT SkinEngine::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int number = static_cast<int>(skin_prop::Number(window, skin_prop::kWindowNumber));
  WindowSkin* skin = windows_.At(number);
  if (!skin || skin->window != window) return PassOn(nullptr, window, message, wParam, lParam);
  if (message == CaptionPartsMessage()) return AnswerCaptionParts(number, *skin, wParam, lParam);
  // Tooltips wait for a mouse to show them to: the window is on the screen
  // sooner without making one.
  if (!skin->captionTooltipsTried && IsRelayedMouseMessage(message)) CreateCaptionTooltips(*skin);
  RelayMouseToTooltip(skin->captionTooltips, window, message, wParam, lParam);

  switch (message) {
    case WM_DPICHANGED: {
      // Before the window takes its new size, so that the resize lays out
      // at the new scale; and after it, since a process's first resize
      // leaves the old picture standing.
      ChangeScale(number, HIWORD(wParam));
      const LRESULT result = PassOn(skin, window, message, wParam, lParam);
      if (WindowSkin* current = Refind(window, number)) {
        RereadControlFonts(*current);
        current->fullRepaintPending = 1;
        InvalidateRect(window, nullptr, FALSE);
      }
      return result;
    }
    case WM_SIZE:
      skin->lastHotCaptionButton = 0;
      if (settings_.firstSizePending) {
        settings_.firstSizePending = 0;
        shown_.firstSizePending = 0;
        skin->fullRepaintPending = 0;
      } else {
        skin->fullRepaintPending = 1;
      }
      LayoutDockedChildren(number);
      break;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE: {
      // A high-contrast theme switched on or off, or its colours changed.
      const LRESULT result = PassOn(skin, window, message, wParam, lParam);
      FollowSystemLook();
      return result;
    }
    case WM_SETTEXT:
      if (skin->titleShown && skin->captionActive && lParam) {
        DrawTitle(number, nullptr, std::wstring(reinterpret_cast<const wchar_t*>(lParam)));
      }
      break;
    case WM_PAINT:
      OnPaint(number, *skin);
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_QUERYOPEN:
      skin->minimized = 0;
      break;
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return 1;
    case WM_SHOWWINDOW:
      if (wParam) {
        if (skin->minimized) {
          skin->minimized = 0;
        } else {
          // Not yet visible: build the picture now, the coming paint shows it.
          FullPaint(number, nullptr, false);
        }
      }
      break;
    case WM_ACTIVATEAPP:
      if (!wParam) StartWorkingSetFlush();
      break;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(*skin, *reinterpret_cast<MINMAXINFO*>(lParam));
      break;
    case WM_WINDOWPOSCHANGED:
      OnWindowPosChanged(number, *skin);
      skin = Refind(window, number);
      if (!skin) return PassOn(nullptr, window, message, wParam, lParam);
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlType == ODT_BUTTON && skin_prop::Number(item->hwndItem, skin_prop::kWindowNumber) >= 1) {
        const DRAWITEMSTRUCT copy = *item;
        PaintButton(*this, number, copy);
      }
      break;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (IsTreeExpandNotification(header)) InvalidateRect(header->hwndFrom, nullptr, TRUE);
      break;
    }
    case WM_DESTROY:
      ReleaseAnsweredBrushes(window);
      break;
    case WM_NCDESTROY: {
      WNDPROC previous = skin->previousProc;
      KillTimer(window, reinterpret_cast<UINT_PTR>(window));
      TearDown(number);
      if (previous) return CallWindowProcW(previous, window, message, wParam, lParam);
      return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_COMMAND:
      InvalidateOnCommand(wParam, lParam);
      break;
    case WM_SYSCOMMAND:
      OnSysCommand(*skin, wParam);
      break;
    case WM_TIMER:
      if (wParam == reinterpret_cast<UINT_PTR>(window)) OnCaptionTimer(number, *skin);
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      LRESULT answer = 0;
      if (AnswerColourMessage(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), answer)) {
        return answer;
      }
      break;
    }
    case WM_MOUSEMOVE:
      OnMouseMove(number, *skin, PointX(lParam), PointY(lParam));
      break;
    case WM_LBUTTONDOWN:
      OnLeftButtonDown(number, *skin, PointX(lParam), PointY(lParam));
      skin = Refind(window, number);
      if (!skin) return 0;
      break;
    case WM_LBUTTONUP:
      if (hotCaptionButton_ >= 1 && hotCaptionButton_ <= static_cast<int>(skin->captionButtons.size()) &&
          skin->captionActive) {
        // The command may close the window: pass the message on first. That
        // may have closed it already, and another window have its number.
        const int button = hotCaptionButton_;
        LRESULT result = PassOn(skin, window, message, wParam, lParam);
        if (Refind(window, number)) RunCaptionButton(number, button);
        return result;
      }
      break;
    case WM_LBUTTONDBLCLK:
      if (PointY(lParam) <= skin->captionHeight && skin->sizable) {
        RunCaptionButton(number, MaximizeButtonNumber(number));
      }
      break;
    case WM_MOUSEHOVER:
      skin->mouseTracked = 1;
      break;
    case WM_MOUSELEAVE:
      OnMouseLeave(number, *skin);
      break;
    default:
      break;
  }
  return PassOn(skin, window, message, wParam, lParam);
}

void SkinEngine::OnPaint(int number, WindowSkin& skin) {
  PAINTSTRUCT paint{};
  // BeginPaint is called for a minimized window too; without it the update region would stay and
  // WM_PAINT would keep coming.
  HDC dc = BeginPaint(skin.window, &paint);
  if (!skin.minimized) {
    if (skin.fullRepaintPending || !skin.backBuffer) {
      FullPaint(number, dc, true);
      skin.fullRepaintPending = 0;
    } else {
      // Nothing has changed since the last composition, so a copy of the back buffer is enough.
      ShowBackBuffer(number, dc);
    }
  }
  EndPaint(skin.window, &paint);
}

void SkinEngine::OnGetMinMaxInfo(WindowSkin& skin, MINMAXINFO& info) {
  info.ptMinTrackSize = {skin.scale.Px(skin.minWidth), skin.scale.Px(skin.minHeight)};
  Size2 largest = MaximumTrackSize(skin.maximized != 0, ScreenSize(), TaskbarHeight(), {skin.maxWidth, skin.maxHeight});
  info.ptMaxTrackSize = {largest.width, largest.height};
}

void SkinEngine::OnWindowPosChanged(int number, WindowSkin& skin) {
  const Size2 screen = ScreenSize();
  // Kept apart from the record, whose reference may be dead after SetWindowPos.
  HWND window = skin.window;
  if (ShouldLeaveTaskbar(skin.maximizeButton != 0, {skin.ClientWidth(), skin.ClientHeight()}, screen)) {
    skin.maximized = 1;
    // Sends WM_WINDOWPOSCHANGED again, so this method is entered a second time before the call
    // returns.
    SetWindowPos(window, nullptr, 0, 0, screen.width, screen.height - TaskbarHeight(),
                 SWP_NOZORDER | SWP_NOOWNERZORDER);
  }
  if (WindowSkin* current = Refind(window, number)) {
    LayoutCaptionButtons(number);
    if (current->HasBottomBar()) LayoutBottomBar(number);
  }
}

void SkinEngine::OnSysCommand(WindowSkin& skin, WPARAM command) {
  // Windows uses the low four bits itself: a double click on the caption arrives as 0xF032, which
  // the mask turns into SC_MAXIMIZE, 0xF030. The flags are set before the message is passed on and
  // the window changes state.
  switch (command & 0xFFF0) {
    case SC_MAXIMIZE:
      skin.maximized = 1;
      skin.fullRepaintPending = 1;
      break;
    case SC_RESTORE:
      skin.fullRepaintPending = 1;
      skin.minimized = 0;
      break;
    case SC_MINIMIZE:
      skin.fullRepaintPending = 1;
      skin.minimized = 1;
      break;
    default:
      break;
  }
}

void SkinEngine::InvalidateOnCommand(WPARAM wParam, LPARAM lParam) {
  if (!settings_.veilGiven || !settings_.childSkinning) return;
  HWND control = reinterpret_cast<HWND>(lParam);
  // Menu and accelerator commands carry no control handle.
  if (!control) return;
  const int code = HIWORD(wParam);
  bool repaint = false;
  // The class must be known first, because the codes overlap: 4 is CBN_KILLFOCUS from a combo box
  // but LBN_SETFOCUS from a list box.
  if (ClassIs(control, L"Edit")) {
    repaint = code == EN_VSCROLL || code == EN_HSCROLL || code == EN_CHANGE || code == EN_UPDATE;
  } else if (ClassIs(control, L"ListBox")) {
    repaint = code == LBN_SELCHANGE || code == LBN_SELCANCEL;
  } else if (ClassIs(control, L"ComboBox")) {
    repaint = code == CBN_KILLFOCUS || code == CBN_SELCHANGE;
  }
  if (repaint) InvalidateRect(control, nullptr, TRUE);
}

}  // namespace norvak
