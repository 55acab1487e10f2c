#pragma once
// What every subclassed control of the bar and list skins shares: its record
// found again through the window properties, the subclass and its undoing.
#include <windows.h>

#include <vector>

#include "skin/skin_engine_win.h"
#include "skin/window_properties_win.h"

namespace norvak {

// A control's record in the array `records` of its window, found through
// "Hw_FuID" and "Hw_lbID"; null when either number is out of range or the
// entry belongs to another control.
template <typename Record>
Record* FindControlRecord(SkinEngine& engine, HWND control, std::vector<Record> WindowSkin::*records,
                          int* windowNumber = nullptr, int* entryNumber = nullptr) {
  const int owner = static_cast<int>(skin_prop::Number(control, skin_prop::kOwnerNumber));
  const int entry = static_cast<int>(skin_prop::Number(control, skin_prop::kWindowNumber));
  WindowSkin* skin = engine.Windows().At(owner);
  if (!skin || entry < 1 || entry > static_cast<int>((skin->*records).size())) return nullptr;
  Record& record = (skin->*records)[static_cast<std::size_t>(entry) - 1];
  if (record.window != control) return nullptr;
  if (windowNumber) *windowNumber = owner;
  if (entryNumber) *entryNumber = entry;
  return &record;
}

// Appends a record for `control` and routes its messages through `procedure`.
template <typename Record>
Record& SubclassControl(WindowSkin& skin, std::vector<Record> WindowSkin::*records, int windowNumber,
                        HWND control, WNDPROC procedure) {
  Record record;
  record.window = control;
  (skin.*records).push_back(record);
  const int entry = static_cast<int>((skin.*records).size());
  skin_prop::SetNumber(control, skin_prop::kWindowNumber, entry);
  skin_prop::SetNumber(control, skin_prop::kOwnerNumber, windowNumber);
  Record& stored = (skin.*records).back();
  stored.previousProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
  skin_prop::SetHandle(control, skin_prop::kPreviousProc, stored.previousProc);
  return stored;
}

// Gives the control its own procedure back and forgets the properties; the
// record stays, with no window, until its top-level window goes.
void UnsubclassControl(HWND control, ControlRecord* record);

// True when the control is already subclassed by the skin.
inline bool IsSkinned(HWND control) { return GetPropW(control, skin_prop::kPreviousProc) != nullptr; }

bool ControlClassIs(HWND window, const wchar_t* name);

// Asks for the WM_MOUSELEAVE that ends the control's hot state.
void TrackMouseLeave(HWND control);

// The previous procedure from the property, or the default one.
LRESULT PassToPrevious(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace norvak
