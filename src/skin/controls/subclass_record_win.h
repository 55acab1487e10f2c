#pragma once
// What every control skin needs to find its way back from a control handle
// to its record: the properties, the class test and the mouse position.
#include <windows.h>

#include <vector>

#include "skin/skin_engine_win.h"
#include "skin/window_properties_win.h"

namespace norvak {

bool HasClass(HWND window, const wchar_t* name);

// windowsx.h would also define macros that clash with the drawing layer.
inline int PointX(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
inline int PointY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

// The record a subclassed control names through "Hw_FuID" and "Hw_lbID" in
// the given array of its window; null when either number is out of range.
template <typename Record>
Record* RecordOf(SkinEngine& engine, HWND control, std::vector<Record> WindowSkin::*array, int* windowNumber = nullptr,
                 int* recordNumber = nullptr) {
  const int owner = static_cast<int>(skin_prop::Number(control, skin_prop::kOwnerNumber));
  const int number = static_cast<int>(skin_prop::Number(control, skin_prop::kWindowNumber));
  WindowSkin* skin = engine.Windows().At(owner);
  if (!skin || number < 1 || number > static_cast<int>((skin->*array).size())) return nullptr;
  Record& record = (skin->*array)[static_cast<std::size_t>(number) - 1];
  if (record.window != control) return nullptr;
  if (windowNumber) *windowNumber = owner;
  if (recordNumber) *recordNumber = number;
  return &record;
}

// Appends a record (a new array's single empty record is reused) and returns
// its 1-based number.
template <typename Record>
int AppendRecord(std::vector<Record>& records, Record record) {
  if (records.size() == 1 && !records.front().window) {
    records.front() = std::move(record);
    return 1;
  }
  records.push_back(std::move(record));
  return static_cast<int>(records.size());
}

// Subclasses with `procedure` and sets "Hw_FuID", "Hw_lbID" and "Hw_hProc";
// returns the procedure replaced.
WNDPROC SubclassControl(HWND control, WNDPROC procedure, int windowNumber, int recordNumber);

// The previous procedure from "Hw_hProc" (or the label's "Kj_hProc"), so a
// control whose record is gone still works.
LRESULT PassToPrevious(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                       const wchar_t* property = skin_prop::kPreviousProc);

// Invalidates, with erase, every visible direct child of `parent`.
void InvalidateVisibleChildren(HWND parent);

}  // namespace norvak
