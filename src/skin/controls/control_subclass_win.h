#pragma once
// How a subclassed control finds its record again, hands messages on to the
// procedure it replaced, and lets go of both when it is destroyed.
#include <windows.h>

#include <string>
#include <vector>

#include "skin/skin_engine_win.h"
#include "skin/window_properties_win.h"

namespace norvak::control_subclass {

// The control's record in `array` of its window, found through "Hw_FuID"
// and "Hw_lbID"; null when either number is out of range or the entry
// belongs to another control.
template <typename Record>
Record* RecordOf(SkinEngine& engine, HWND control, std::vector<Record> WindowSkin::*array,
                 WindowSkin** owner = nullptr) {
  WindowSkin* skin = engine.Windows().At(static_cast<int>(skin_prop::Number(control, skin_prop::kOwnerNumber)));
  if (!skin) return nullptr;
  const INT_PTR entry = skin_prop::Number(control, skin_prop::kWindowNumber);
  std::vector<Record>& records = skin->*array;
  if (entry < 1 || entry > static_cast<INT_PTR>(records.size())) return nullptr;
  Record& record = records[static_cast<std::size_t>(entry) - 1];
  if (record.window != control) return nullptr;
  if (owner) *owner = skin;
  return &record;
}

template <typename Record>
bool Contains(const std::vector<Record>& records, HWND control) {
  for (const Record& record : records) {
    if (record.window == control) return true;
  }
  return false;
}

// Sets the three properties and replaces the procedure; the replaced one is
// returned and kept in "Hw_hProc".
inline WNDPROC Subclass(HWND control, WNDPROC procedure, int windowNumber, int entryNumber) {
  skin_prop::SetNumber(control, skin_prop::kWindowNumber, entryNumber);
  skin_prop::SetNumber(control, skin_prop::kOwnerNumber, windowNumber);
  auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
  skin_prop::SetHandle(control, skin_prop::kPreviousProc, previous);
  return previous;
}

// The procedure the skin replaced; works after the engine is gone too.
inline LRESULT PassOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto previous = skin_prop::GetHandle<WNDPROC>(control, skin_prop::kPreviousProc)) {
    return CallWindowProcW(previous, control, message, wParam, lParam);
  }
  return DefWindowProcW(control, message, wParam, lParam);
}

// At WM_NCDESTROY: the control gets its own procedure back, loses the skin's
// properties, and its entry no longer names it (entries keep their numbers).
template <typename Record>
LRESULT Release(Record* record, HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  auto previous = skin_prop::GetHandle<WNDPROC>(control, skin_prop::kPreviousProc);
  if (previous) SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  for (const wchar_t* name : {skin_prop::kWindowNumber, skin_prop::kOwnerNumber, skin_prop::kPreviousProc}) {
    RemovePropW(control, name);
  }
  if (record) record->window = nullptr;
  if (previous) return CallWindowProcW(previous, control, message, wParam, lParam);
  return DefWindowProcW(control, message, wParam, lParam);
}

inline void TrackLeave(HWND control) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = control;
  TrackMouseEvent(&track);
}

inline bool ClassIs(HWND window, const wchar_t* name) {
  wchar_t className[32]{};
  GetClassNameW(window, className, 32);
  return lstrcmpiW(className, name) == 0;
}

inline std::wstring WindowTextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

inline COLORREF TextColourOf(HWND control) {
  return static_cast<COLORREF>(skin_prop::Number(control, skin_prop::kTextColour));
}

}  // namespace norvak::control_subclass
