#include "skin/controls/control_subclass_win.h"

namespace norvak::control_subclass {

WNDPROC Subclass(HWND control, WNDPROC procedure, int windowNumber, int entry, const Keys& keys) {
  // Both numbers are set before the swap, so the new procedure can look up its record from its
  // first message on.
  skin_prop::SetNumber(control, keys.owner, windowNumber);
  skin_prop::SetNumber(control, keys.entry, entry);
  auto previous =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
  skin_prop::SetHandle(control, keys.previous, previous);
  return previous;
}

LRESULT PassOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const Keys& keys) {
  if (auto previous = skin_prop::GetHandle<WNDPROC>(control, keys.previous)) {
    return CallWindowProcW(previous, control, message, wParam, lParam);
  }
  return DefWindowProcW(control, message, wParam, lParam);
}

LRESULT Release(ControlRecord* record, HWND control, UINT message, WPARAM wParam, LPARAM lParam, const Keys& keys) {
  auto previous = skin_prop::GetHandle<WNDPROC>(control, keys.previous);
  if (previous) SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  for (const wchar_t* name : {keys.owner, keys.entry, keys.previous}) skin_prop::Remove(control, name);
  if (record) record->window = nullptr;
  if (previous) return CallWindowProcW(previous, control, message, wParam, lParam);
  return DefWindowProcW(control, message, wParam, lParam);
}

void TrackLeave(HWND control) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = control;
  TrackMouseEvent(&track);
}

bool ClassIs(HWND window, const wchar_t* name) {
  wchar_t className[40]{};
  GetClassNameW(window, className, 40);
  return lstrcmpiW(className, name) == 0;
}

std::wstring WindowTextOf(HWND window) {
  // One extra place for the terminator GetWindowTextW writes; a five-letter text gets six places
  // and is then cut to the five copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace norvak::control_subclass
