/*
 * Undoes a control's subclassing and holds the small window helpers that the skin procedures
 * share.
 */
#include "skin/controls/subclassed_control_win.h"

namespace norvak {

void UnsubclassControl(HWND control, ControlRecord* record) {
  // The old procedure has to be read before the loop removes the property that holds it. The
  // record is just emptied, not erased, so the entry numbers stored on other controls stay right.
  if (auto previous = skin_prop::GetHandle<WNDPROC>(control, skin_prop::kPreviousProc)) {
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  }
  for (const wchar_t* name : {skin_prop::kWindowNumber, skin_prop::kOwnerNumber, skin_prop::kPreviousProc}) {
    RemovePropW(control, name);
  }
  if (record) record->window = nullptr;
}

bool ControlClassIs(HWND window, const wchar_t* name) {
  wchar_t className[32]{};
  GetClassNameW(window, className, 32);
  return lstrcmpiW(className, name) == 0;
}

// A request is used up by one WM_MOUSELEAVE, so it has to be made again when the mouse returns.
void TrackMouseLeave(HWND control) {
  TRACKMOUSEEVENT request{};
  request.cbSize = sizeof request;
  request.dwFlags = TME_LEAVE;
  request.hwndTrack = control;
  TrackMouseEvent(&request);
}

LRESULT PassToPrevious(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto previous = skin_prop::GetHandle<WNDPROC>(control, skin_prop::kPreviousProc)) {
    return CallWindowProcW(previous, control, message, wParam, lParam);
  }
  return DefWindowProcW(control, message, wParam, lParam);
}

}  // namespace norvak
