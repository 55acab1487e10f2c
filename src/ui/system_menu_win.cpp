#include "ui/system_menu_win.h"

namespace norvak {

void OpenSystemMenuFromKeyboard(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  // What the window cannot do is shown greyed, as on a framed window.
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  const bool iconic = IsIconic(window) != FALSE, zoomed = IsZoomed(window) != FALSE;
  auto enable = [menu](UINT command, bool enabled) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  };
  enable(SC_RESTORE, iconic || zoomed);
  enable(SC_MOVE, !iconic && !zoomed);
  enable(SC_SIZE, !iconic && !zoomed && (style & WS_THICKFRAME));
  enable(SC_MINIMIZE, !iconic && (style & WS_MINIMIZEBOX));
  enable(SC_MAXIMIZE, !zoomed && (style & WS_MAXIMIZEBOX));
  RECT frame{};
  GetWindowRect(window, &frame);
  SetForegroundWindow(window);
  const UINT command = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_NONOTIFY,
                                                        frame.left, frame.top, 0, window, nullptr));
  if (command) PostMessageW(window, WM_SYSCOMMAND, command, 0);
}

}  // namespace norvak
