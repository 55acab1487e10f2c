#pragma once
// Hands a window's mouse messages to its tooltip control, in place of the
// tool flag TTF_SUBCLASS: that flag makes the tooltip subclass the window
// through the system's helpers, whose window-property reads are a round
// trip to the server under Wine for every message the window gets.
#include <windows.h>

#include <commctrl.h>

namespace norvak {

inline bool IsRelayedMouseMessage(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return true;
    default:
      return false;
  }
}

inline void RelayMouseToTooltip(HWND tooltip, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!tooltip || !IsRelayedMouseMessage(message)) return;
  MSG relayed{window, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
  relayed.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ClientToScreen(window, &relayed.pt);
  SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

}  // namespace norvak
