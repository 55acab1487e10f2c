#pragma once
// How a control skin subclasses a control: the record it appends for it,
// how the control finds that record again through its window properties,
// the procedure it replaced, and the undoing of all of it at WM_NCDESTROY.
// The subclass outlives the engine on purpose: the properties keep the
// replaced procedure, so a control whose engine is gone still works.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "skin/skin_engine_win.h"
#include "skin/window_properties_win.h"

namespace norvak::control_subclass {

// The three properties a subclassed control carries. Labels have a set of
// their own, so that a label hosting controls can be a panel as well.
struct Keys {
  const wchar_t* owner;     // the number of the window holding the record
  const wchar_t* entry;     // the record's 1-based position in its array
  const wchar_t* previous;  // the procedure replaced
};
inline constexpr Keys kControlKeys{skin_prop::kOwnerNumber, skin_prop::kWindowNumber, skin_prop::kPreviousProc};
inline constexpr Keys kLabelKeys{skin_prop::kLabelOwner, skin_prop::kLabelNumber, skin_prop::kLabelPreviousProc};

// Where a record was found.
struct Place {
  WindowSkin* skin = nullptr;
  int windowNumber = 0;
  int entry = 0;
};

// The control's record in `array` of its window; null when either number
// is out of range or the entry belongs to another control (its own is gone).
template <typename Record>
Record* RecordOf(SkinEngine& engine, HWND control, std::vector<Record> WindowSkin::*array, Place* place = nullptr,
                 const Keys& keys = kControlKeys) {
  const int windowNumber = static_cast<int>(skin_prop::Number(control, keys.owner));
  const int entry = static_cast<int>(skin_prop::Number(control, keys.entry));
  WindowSkin* skin = engine.Windows().At(windowNumber);
  if (!skin || entry < 1 || entry > static_cast<int>((skin->*array).size())) return nullptr;
  Record& record = (skin->*array)[static_cast<std::size_t>(entry) - 1];
  if (record.window != control) return nullptr;
  if (place) *place = {skin, windowNumber, entry};
  return &record;
}

template <typename Record>
bool Contains(const std::vector<Record>& records, HWND control) {
  for (const Record& record : records) {
    if (record.window == control) return true;
  }
  return false;
}

// Appends `record` and returns its entry number. An array whose one record
// has lost its control gets the new record in that place.
template <typename Record>
int Append(std::vector<Record>& records, Record record) {
  if (records.size() == 1 && !records.front().window) {
    records.front() = std::move(record);
    return 1;
  }
  records.push_back(std::move(record));
  return static_cast<int>(records.size());
}

// Sets the three properties and routes the control's messages through
// `procedure`; returns the procedure replaced (also kept in a property).
WNDPROC Subclass(HWND control, WNDPROC procedure, int windowNumber, int entry, const Keys& keys = kControlKeys);

// Append and Subclass together: the usual attach of one control.
template <typename Record>
Record& Adopt(WindowSkin& skin, std::vector<Record> WindowSkin::*array, int windowNumber, HWND control,
              Record record, WNDPROC procedure, const Keys& keys = kControlKeys) {
  record.window = control;
  const int entry = Append(skin.*array, std::move(record));
  Record& stored = (skin.*array)[static_cast<std::size_t>(entry) - 1];
  stored.previousProc = Subclass(control, procedure, windowNumber, entry, keys);
  return stored;
}

// True when the control already carries the skin's subclass.
inline bool IsSubclassed(HWND control, const Keys& keys = kControlKeys) {
  return skin_prop::Get(control, keys.previous) != nullptr;
}

// The procedure the skin replaced; works after the engine is gone too.
LRESULT PassOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const Keys& keys = kControlKeys);

// At WM_NCDESTROY: the control gets its own procedure back, loses the
// properties, its record no longer names it (records keep their numbers),
// and the message goes on to the procedure replaced.
LRESULT Release(ControlRecord* record, HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                const Keys& keys = kControlKeys);

// Asks for the WM_MOUSELEAVE that ends the control's hot state.
void TrackLeave(HWND control);

bool ClassIs(HWND window, const wchar_t* name);
std::wstring WindowTextOf(HWND window);
inline COLORREF TextColourOf(HWND control) {
  const SkinEngine* engine = SkinEngine::Current();
  return engine ? engine->TextColourOf(control)
                : static_cast<COLORREF>(skin_prop::Number(control, skin_prop::kTextColour));
}

// windowsx.h would also define macros that clash with the drawing layer.
inline int PointX(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
inline int PointY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

}  // namespace norvak::control_subclass
