/*
 * Links a control to its skin record through window properties and forwards messages to the
 * procedure it had before. The record must already be in its array, since SubclassControl stores
 * its number.
 */
#include "skin/controls/subclass_record_win.h"

namespace norvak {

bool HasClass(HWND window, const wchar_t* name) {
  wchar_t className[40]{};
  GetClassNameW(window, className, 40);
  return lstrcmpiW(className, name) == 0;
}

WNDPROC SubclassControl(HWND control, WNDPROC procedure, int windowNumber, int recordNumber) {
  // The numbers are set before the procedure is swapped, so the new one can find its record from
  // its first message. Call this once per control: a second call would store the skin's procedure
  // as its own predecessor.
  skin_prop::SetNumber(control, skin_prop::kOwnerNumber, windowNumber);
  skin_prop::SetNumber(control, skin_prop::kWindowNumber, recordNumber);
  auto previous =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
  skin_prop::SetHandle(control, skin_prop::kPreviousProc, previous);
  return previous;
}

LRESULT PassToPrevious(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const wchar_t* property) {
  if (auto previous = skin_prop::GetHandle<WNDPROC>(control, property)) {
    return CallWindowProcW(previous, control, message, wParam, lParam);
  }
  return DefWindowProcW(control, message, wParam, lParam);
}

void InvalidateVisibleChildren(HWND parent) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
  }
}

}  // namespace norvak
