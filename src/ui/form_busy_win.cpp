// A form's calls in flight: the buttons they disable and the busy cursor.
#include "ui/form_window_win.h"

namespace norvak {

namespace {

// Arrow with hourglass, not the hourglass alone: the window still answers.
HCURSOR BusyCursor() { return LoadCursorW(nullptr, MAKEINTRESOURCEW(32650)); }  // IDC_APPSTARTING

// Sizing edges keep their arrows; a window disabled under a modal box (hit
// HTERROR) keeps the plain arrow, as Windows shows it.
bool KeepsItsCursor(int hit) {
  return hit == HTERROR || hit == HTNOWHERE || (hit >= HTLEFT && hit <= HTBOTTOMRIGHT);
}

// The cursor changes now, not at the user's next mouse move: the window under
// the mouse is asked for its cursor as a move would ask it.
void RefreshCursor(HWND window) {
  POINT at;
  if (!window || !GetCursorPos(&at)) return;
  HWND under = WindowFromPoint(at);
  if (!under || GetAncestor(under, GA_ROOT) != window) return;
  const LRESULT hit = SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(hit, WM_MOUSEMOVE));
}

}  // namespace

FormWindow::BusyScope::BusyScope(FormWindow& form, std::string name) : form_(form), name_(std::move(name)) {
  entered_ = form_.busy_.insert(name_).second;
  if (!entered_) return;
  if (HWND button = form_.Control(name_)) {
    hadFocus_ = GetFocus() == button;
    // EnableWindow answers whether the button was disabled already; then
    // someone else enables it again, not this scope.
    reenable_ = !EnableWindow(button, FALSE);
  }
  RefreshCursor(form_.window_);
}

FormWindow::BusyScope::~BusyScope() {
  if (!entered_) return;
  form_.busy_.erase(name_);
  // Found again by name: the window may be gone, and its controls with it.
  if (HWND button = form_.Control(name_); button && reenable_) {
    EnableWindow(button, TRUE);
    // Disabling took the focus from the button; it comes back unless the
    // user put it elsewhere or left the window meanwhile.
    if (hadFocus_ && GetFocus() == nullptr && GetActiveWindow() == form_.window_) SetFocus(button);
  }
  RefreshCursor(form_.window_);
}

bool FormWindow::OnSetCursor(LPARAM lParam) const {
  // Children ask their parent first (DefWindowProc), so this covers the
  // whole window.
  if (busy_.empty() || KeepsItsCursor(static_cast<short>(LOWORD(lParam)))) return false;
  SetCursor(BusyCursor());
  return true;
}

}  // namespace norvak
