#pragma once
// A top-level window built from a control layout. Controls are standard
// Win32 controls (so a skin can find them by class); their notifications
// reach the named handlers even when a group box is their parent.
#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/accessible_names.h"
#include "ui/control_layout.h"
#include "ui/display_scale.h"
#include "ui/gdi_handles_win.h"

namespace norvak {

// The id a form gives the named control of its layout (what another process
// finds the control by); 0 when the layout has no such control.
int ControlIdOf(std::span<const ControlSpec> layout, std::string_view name);

// Where a form asked for at (x, y) in 96-DPI units width × height opens, in
// screen pixels, and at what scale: the DPI of the monitor it opens on, as
// far as that is known before the window exists.
struct FormPlacement {
  DisplayScale scale;
  RECT bounds{};
};
FormPlacement PlanFormPlacement(int x, int y, int width, int height);

class FormWindow {
 public:
  // Registers the forms' window class, as the first form would. A program
  // calls it before it starts other threads at start-up: reading the class's
  // icon and cursor from the resources takes the loader's lock, which a
  // thread loading a DLL would hold.
  static void RegisterClassOnce();

  // While a call runs on behalf of `name` (a button, or a key of the
  // caller's such as a row's): the button of that name, if any, is disabled,
  // so neither a click nor Enter starts a second call, and the window shows
  // the busy cursor while any scope is open. A second scope of a name that is
  // busy is refused: the caller then does nothing. The window may be
  // destroyed meanwhile, not the form object (the program keeps its window
  // objects to its end).
  class BusyScope {
   public:
    BusyScope(FormWindow& form, std::string name);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    // False when a call of this name was already running.
    explicit operator bool() const { return entered_; }

   private:
    FormWindow& form_;
    std::string name_;
    bool entered_ = false;
    bool reenable_ = false;  // the button was enabled before: this scope enables it again
    bool hadFocus_ = false;
  };

  FormWindow() = default;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;
  virtual ~FormWindow();

  // Creates the borderless window (not yet shown) of the given size, centred
  // in the work area when x or y is CW_USEDEFAULT,
  // and its controls; OnCreated runs after the last control exists. False
  // when the window could not be created. Sizes and the layout are in 96-DPI
  // units, scaled to the DPI of the monitor the window opens on; x and y are
  // screen pixels.
  bool Create(std::string_view caption, int x, int y, int width, int height,
              std::span<const ControlSpec> layout);
  void Show(int showCommand = SW_SHOWNORMAL);
  void Destroy();

  HWND Handle() const { return window_; }
  bool IsAlive() const { return window_ != nullptr; }

  // Controls by layout name; nullptr for an unknown name. A group box the
  // layout hides at first is made, with what lies in it, when it is first
  // shown or one of its controls is first asked for: a hidden panel costs
  // the window's start nothing (OnPanelMade follows).
  HWND Control(std::string_view name) const;
  std::string Text(std::string_view name) const;
  void SetText(std::string_view name, std::string_view text);
  bool IsChecked(std::string_view name) const;
  void SetChecked(std::string_view name, bool checked);
  bool IsShown(std::string_view name) const;
  void SetShown(std::string_view name, bool shown);
  void BringToTop(std::string_view name);
  void SetCaption(std::string_view caption);
  void Focus(std::string_view name);
  // In the layout's 96-DPI units; kept, so that a DPI change places it again.
  void MoveControl(std::string_view name, int x, int y, int width, int height);
  // In pixels, for a size measured on the control itself (the window's
  // OnScaleChanged places it again).
  void PlaceControl(std::string_view name, int x, int y, int width, int height);

  // The window's display scale: its monitor's DPI over the layout's 96.
  const DisplayScale& Scale() const { return scale_; }
  int Px(int layoutPixels) const { return scale_.Px(layoutPixels); }
  // The form's font (9 points at the window's DPI), made larger by a "make
  // text bigger" percentage; the controls have it at 100.
  HFONT CreateFormFont(int textScale) const;
  void AppendText(std::string_view name, std::string_view text);  // at the end of an edit box

  // Combo boxes.
  void AddItem(std::string_view name, std::string_view text);
  void ClearItems(std::string_view name);
  int Selection(std::string_view name) const;  // -1 when none
  void Select(std::string_view name, int position);
  std::string ItemText(std::string_view name, int position) const;
  int ItemCount(std::string_view name) const;
  // The button that Enter presses.
  void SetDefaultButton(std::string_view name);
  // While the field has the focus, Enter presses this button instead (a
  // search box and its own search button).
  void SetDefaultButtonFor(std::string_view field, std::string_view button);
  // What a screen reader is told beyond what the layout says (see
  // DescribeLayout); the corrections are kept, so they must outlive the window.
  void DescribeForReaders(std::span<const AccessibleSpec> corrections);
  // Tells screen readers that the control's text is news to announce (a
  // status line's message; not each tick of a clock).
  void AnnounceText(std::string_view name) const;

  // Event wiring by control name.
  void OnClick(std::string_view name, std::function<void()> handler);
  void OnTextChanged(std::string_view name, std::function<void()> handler);
  void OnSelectionChanged(std::string_view name, std::function<void()> handler);
  void OnLeftButtonDown(std::string_view name, std::function<void()> handler);
  void OnLeftButtonUp(std::string_view name, std::function<void()> handler);
  void OnListRightClick(std::string_view name, std::function<void(int item)> handler);
  void OnListFocusLost(std::string_view name, std::function<void()> handler);
  // A row of the list was selected or deselected.
  void OnListSelectionChanged(std::string_view name, std::function<void()> handler);

  // A repeating timer bound to this window.
  void StartTimer(UINT_PTR id, UINT milliseconds, std::function<void()> handler);
  void StopTimer(UINT_PTR id);

 protected:
  virtual void OnCreated() {}
  // A panel first hidden has just been made, with its controls (hidden
  // still; see Control): what OnCreated did for the others, to do for them.
  virtual void OnPanelMade(HWND /*panel*/) {}
  // False keeps the window open when the user closes it.
  virtual bool OnCloseQuery() { return true; }
  virtual void OnDestroyed() {}
  // After the window moved to a monitor of another DPI and its controls and
  // font were scaled again: fonts and sizes of the window's own to redo.
  virtual void OnScaleChanged() {}
  // Messages the toolkit does not handle (for example results posted by
  // worker threads); return true when handled.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  struct ControlEntry {
    std::string name;
    ControlKind kind;
    HWND handle;
    int x, y, width, height;  // layout units
    bool waiting = false;     // in a hidden panel not made yet
  };
  enum class Event { Click, TextChanged, SelectionChanged, LeftButtonDown, LeftButtonUp, ListRightClick, ListFocusLost,
                     ListSelectionChanged };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK AccessibleProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR subclassId, DWORD_PTR owner);
  void ListenForReaders(HWND control);
  LRESULT AnswerControlObject(HWND control, WPARAM wParam, LPARAM lParam) const;
  static LRESULT CALLBACK ForwardingProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR subclassId, DWORD_PTR owner);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls(std::span<const ControlSpec> layout);
  void MakeControl(std::size_t index);
  void MakeWaitingPanel(std::size_t index);
  // The control if it was made; nothing is made for the asking.
  HWND MadeControl(std::string_view name) const;
  void MakeFont();
  void PlaceEntry(const ControlEntry& entry) const;
  void ChangeScale(int dpi, const RECT& suggested);
  void OnCommand(WPARAM wParam);
  LRESULT OnNotify(const NMHDR& header);
  const ControlEntry* EntryById(int id) const;
  bool OnSetCursor(LPARAM lParam) const;
  int IdOf(std::string_view name) const;
  int CurrentDefaultId() const;
  void Fire(Event event, int id, int item = -1);

  HWND window_ = nullptr;
  std::vector<ControlEntry> controls_;  // index + kFirstControlId = control id
  std::span<const ControlSpec> layout_;
  std::span<const AccessibleSpec> readerCorrections_;
  std::map<std::pair<Event, int>, std::function<void(int)>> handlers_;
  std::map<UINT_PTR, std::function<void()>> timers_;
  int defaultButtonId_ = 0;
  std::map<int, int> fieldDefaults_;  // field id -> button id
  std::set<std::string> busy_;  // names of the BusyScopes open
  GdiObject<HFONT> font_;
  int fontLineHeight_ = 0;  // of font_, in pixels: every label asks it
  DisplayScale scale_;
};

}  // namespace norvak
