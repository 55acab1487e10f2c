#pragma once
// A small IAccessible for windows whose standard accessible object says
// nothing useful: the skin draws their buttons, lists and caption, so the
// system sees only "client". A source says what the window is; what the
// source leaves alone (parent, navigation, location, focus) the standard
// object answers.
#include <windows.h>

#include <oleacc.h>

#include <memory>
#include <string>

namespace norvak {

// Something a reader can find inside a window that has no window of its
// own: a list row, a caption button.
struct AccessiblePart {
  long role = ROLE_SYSTEM_PUSHBUTTON;
  std::wstring name;
  std::wstring value;
  long state = 0;
  RECT screen{};           // where it is on the screen
  std::wstring action;     // the default action's name; empty when it has none
};

class AccessibleSource {
 public:
  virtual ~AccessibleSource() = default;
  virtual long Role() const = 0;
  virtual std::wstring Name() const = 0;
  // False: the standard object's value stands.
  virtual bool Value(std::wstring& /*value*/) const { return false; }
  // The state to report, given what the standard object reports.
  virtual long State(long standardState) const { return standardState; }
  virtual std::wstring DefaultAction() const { return {}; }
  virtual bool DoDefaultAction() { return false; }

  // Children: first the visible child windows (when listed), then the parts.
  virtual bool ListsChildWindows() const { return false; }
  virtual int PartCount() const { return 0; }
  virtual bool Part(int /*index*/, AccessiblePart& /*part*/) const { return false; }
  virtual bool DoPartAction(int /*index*/) { return false; }
  // The part that has the keyboard focus, or -1.
  virtual int FocusedPart() const { return -1; }
};

// The object for the window's client area; null when the system's standard
// object cannot be made. The caller owns the one reference.
IAccessible* NewSourcedAccessible(HWND window, std::unique_ptr<AccessibleSource> source);

// The answer to WM_GETOBJECT for the client area with an object of the
// source; 0 (let the system answer) for other objects, or when none can be
// made. `make` runs only when the client object is asked for.
template <typename MakeSource>
LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, MakeSource make) {
  if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
  IAccessible* object = NewSourcedAccessible(window, make());
  if (!object) return 0;
  const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
  object->Release();
  return result < 0 ? 0 : result;  // a failed HRESULT: the system answers instead
}

// Asked of a window whose caption the skin draws: wParam 0 fills the
// std::vector<AccessiblePart> that lParam points to with the caption's
// buttons; wParam 1 presses the button of index lParam. 1 when answered.
UINT CaptionPartsMessage();

// Tells readers that the window's name changed (a status line that says
// something new), so that they announce it.
void AnnounceNameChange(HWND window);

}  // namespace norvak
