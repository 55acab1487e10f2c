#include "ui/list_keyboard_win.h"

#include <commctrl.h>

#include "ui/window_subclass_win.h"

namespace norvak {

namespace {

constexpr UINT_PTR kKeyboardSubclass = 0x4C4B;  // "LK"

// GetKeyState sets the high bit for a pressed key, which makes the short negative.
bool Down(int key) { return GetKeyState(key) < 0; }

}  // namespace

bool ListKeyboard::Attach(HWND list, std::function<void(ListKeyCommand)> handler) {
  Detach();
  if (!list || !AddSubclass(list, KeyProc, kKeyboardSubclass, reinterpret_cast<DWORD_PTR>(this))) return false;
  list_ = list;
  handler_ = std::move(handler);
  return true;
}

void ListKeyboard::Detach() {
  if (list_ && IsWindow(list_)) RemoveSubclass(list_, KeyProc, kKeyboardSubclass);
  list_ = nullptr;
}

bool ListKeyboard::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN: {
      // Asked for key messages only: every message of the list passes here,
      // and under Wine each GetKeyState is a trip to the server.
      const bool control = Down(VK_CONTROL), shift = Down(VK_SHIFT), alt = Down(VK_MENU);
      if (wParam == 'C' && control && !shift && !alt) {
        handler_(ListKeyCommand::Copy);
      } else if (wParam == VK_DELETE && !control && !shift && !alt) {
        handler_(ListKeyCommand::Delete);
      } else if (wParam == VK_RETURN && !control && !alt) {
        handler_(ListKeyCommand::Open);
      } else if (wParam == VK_APPS) {
        handler_(ListKeyCommand::Menu);
      } else {
        return false;
      }
      return true;
    }
    case WM_KEYUP:
      // The system would turn its release into a second menu.
      return wParam == VK_APPS;
    case WM_SYSKEYDOWN:
      if (wParam != VK_F10 || !Down(VK_SHIFT)) return false;
      handler_(ListKeyCommand::Menu);
      return true;
    case WM_CONTEXTMENU:
      // The system's own keyboard request; a click's menu comes through the
      // list's right-click notice.
      if (lParam != -1) return false;
      handler_(ListKeyCommand::Menu);
      return true;
    default: return false;
  }
}

LRESULT CALLBACK ListKeyboard::KeyProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self) {
  if (message == WM_NCDESTROY) {
    RemoveSubclass(list, KeyProc, id);
    reinterpret_cast<ListKeyboard*>(self)->list_ = nullptr;
  } else if (message == WM_GETDLGCODE) {
    // Enter belongs to the list, not to the window's default button.
    const auto* pending = reinterpret_cast<const MSG*>(lParam);
    LRESULT code = CallNextSubclass(list, message, wParam, lParam);
    if (pending && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN) code |= DLGC_WANTALLKEYS;
    return code;
  } else if (reinterpret_cast<ListKeyboard*>(self)->Handle(message, wParam, lParam)) {
    return 0;
  }
  return CallNextSubclass(list, message, wParam, lParam);
}

}  // namespace norvak
