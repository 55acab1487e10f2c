#include "ui/form_window_win.h"

#include <commctrl.h>

#include <algorithm>
#include <mutex>

#include "resources/resource_ids.h"
#include "ui/accessible_controls_win.h"
#include "ui/system_menu_win.h"
#include "ui/text_scale.h"
#include "ui/window_dpi_win.h"
#include "ui/window_subclass_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

constexpr wchar_t kFormClass[] = L"NorvakForm";
// A control's id is this plus its index in the layout: the fourth row gets 1003. Starting at 1000
// keeps clear of IDOK and the other small dialog ids.
constexpr int kFirstControlId = 1000;
// Group boxes and labels share ForwardingProc, which tells them apart by these two ids.
constexpr UINT_PTR kForwardingSubclass = 1;
constexpr UINT_PTR kLabelSubclass = 2;

// The program ends with its last form; windows that hand over to another
// window create the next one before they go.
int liveForms = 0;

HICON ProgramIcon(HINSTANCE instance) {
  HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource129));
  return icon ? icon : LoadIconW(instance, L"DEFAULT_ICON");
}

// A window class is registered once per process, so call_once lets each form call this before it
// creates its window.
void RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
  static std::once_flag registered;
  std::call_once(registered, [&] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = ProgramIcon(instance);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kFormClass;
    RegisterClassExW(&windowClass);
  });
}

struct ControlClass {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

// SS_NOTIFY matters for labels: without it a static lets mouse messages fall through to its
// parent, and the button events would not arrive. Read-only edits have no WS_TABSTOP, so Tab
// passes them by. WS_EX_CONTROLPARENT on a group box lets Tab reach the controls inside it.
ControlClass ClassFor(ControlKind kind) {
  constexpr DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
  switch (kind) {
    case ControlKind::Label: return {L"Static", child | SS_LEFT | SS_NOTIFY, 0};
    case ControlKind::TransparentLabel: return {L"Static", child | SS_LEFT | SS_NOTIFY, WS_EX_TRANSPARENT};
    case ControlKind::Button: return {L"Button", child | WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::Edit: return {L"Edit", child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::PasswordEdit:
      return {L"Edit", child | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD, WS_EX_CLIENTEDGE};
    case ControlKind::CheckBox: return {L"Button", child | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
    case ControlKind::RadioButton: return {L"Button", child | WS_TABSTOP | BS_AUTORADIOBUTTON, 0};
    case ControlKind::ReadOnlyEdit:
      return {L"Edit", child | ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE};
    case ControlKind::MultiLineEdit:
      return {L"Edit", child | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, WS_EX_CLIENTEDGE};
    case ControlKind::ComboBox:
      return {L"ComboBox", child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case ControlKind::GroupBox:
      return {L"Button", child | WS_CLIPCHILDREN | BS_GROUPBOX, WS_EX_CONTROLPARENT};
    case ControlKind::ListView:
      // No sunken edge: the list's height is sized to its rows exactly.
      return {WC_LISTVIEWW, child | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, 0};
    case ControlKind::VirtualListView:
      return {WC_LISTVIEWW, child | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | LVS_OWNERDATA, 0};
    case ControlKind::ProgressBar: return {PROGRESS_CLASSW, child, 0};
  }
  return {L"Static", child, 0};
}

bool IsLabel(ControlKind kind) { return kind == ControlKind::Label || kind == ControlKind::TransparentLabel; }

bool IsList(ControlKind kind) { return kind == ControlKind::ListView || kind == ControlKind::VirtualListView; }

bool IsLinkKey(const MSG* message) {
  return message && message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_SPACE);
}

// A drop-down list needs room below its edit field.
constexpr int kDropDownRoom = 240;

// Works from the widths the columns have now, so one the user dragged keeps its proportion: 100
// pixels at 96 DPI become 150 at 144.
void ScaleListColumns(HWND list, int fromDpi, int toDpi) {
  auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  for (int column = 0; column < columns; ++column) {
    const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MulDiv(width, toDpi, fromDpi));
  }
}

// The height of a line of text in the font, as a static lays it out.
int LineHeight(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The font must be out of the device context before the context is released, as the caller still
  // owns it.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight;
}

}  // namespace

FormPlacement PlanFormPlacement(int x, int y, int width, int height) {
  FormPlacement placement;
  if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) {
    RECT workArea{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    placement.scale = DisplayScale{MonitorDpiAt(workArea)};
    width = placement.scale.Px(width);
    height = placement.scale.Px(height);
    x = workArea.left + std::max(0, (static_cast<int>(workArea.right - workArea.left) - width) / 2);
    y = workArea.top + std::max(0, (static_cast<int>(workArea.bottom - workArea.top) - height) / 2);
  } else {
    placement.scale = DisplayScale{MonitorDpiAt(RECT{x, y, x + width, y + height})};
    width = placement.scale.Px(width);
    height = placement.scale.Px(height);
  }
  placement.bounds = RECT{x, y, x + width, y + height};
  return placement;
}

void FormWindow::RegisterClassOnce() { RegisterFormClass(GetModuleHandleW(nullptr), WindowProc); }

// Runs before the members are destroyed, so the window's last messages still find controls_ and
// timers_ alive. The window keeps a raw pointer to this object and must not outlive it.
FormWindow::~FormWindow() { Destroy(); }

bool FormWindow::Create(std::string_view caption, int x, int y, int width, int height,
                        std::span<const ControlSpec> layout) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterFormClass(instance, WindowProc);
  std::wstring wideCaption = ToWideText(caption);
  // No system frame: the skin draws caption and border, and the layouts'
  // coordinates are the window's own.
  constexpr DWORD style = WS_POPUP | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  constexpr DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
  const int layoutWidth = width, layoutHeight = height;
  const FormPlacement placement = PlanFormPlacement(x, y, width, height);
  scale_ = placement.scale;
  MakeFont();
  const RECT& bounds = placement.bounds;
  HWND created = CreateWindowExW(exStyle, kFormClass, wideCaption.c_str(), style, bounds.left, bounds.top,
                                 bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr, instance,
                                 this);
  if (!created) return false;
  ++liveForms;
  // The monitor's DPI was a guess made before the window existed.
  if (const int dpi = WindowDpi(created); dpi != scale_.dpi) {
    scale_ = DisplayScale{dpi};
    MakeFont();
    SetWindowPos(created, nullptr, 0, 0, scale_.Px(layoutWidth), scale_.Px(layoutHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CreateControls(layout);
  // The creation handler may already hand over to another window and close
  // this one; the window was still created.
  OnCreated();
  return true;
}

void FormWindow::Show(int showCommand) {
  if (!window_) return;
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
}

// WM_NCDESTROY sets window_ to null, so a second call does nothing, nor does one after the user
// has closed the window.
void FormWindow::Destroy() {
  if (window_) DestroyWindow(window_);
}

HFONT FormWindow::CreateFormFont(int textScale) const {
  // 12 pixels at 96 DPI, 9 points at every DPI.
  return CreateFontW(-TextScaled(scale_.Px(12), textScale), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体");
}

void FormWindow::MakeFont() {
  font_.Reset(CreateFormFont(kNormalTextScale));
  fontLineHeight_ = LineHeight(font_.Get());
}

void FormWindow::CreateControls(std::span<const ControlSpec> layout) {
  layout_ = layout;
  controls_.clear();
  for (const ControlSpec& row : layout) {
    // A group box hidden at first waits, and so does all that lies in it.
    bool waiting = row.kind == ControlKind::GroupBox && !row.visible;
    for (const ControlEntry& entry : controls_) {
      if (entry.name == row.parent) waiting = waiting || entry.waiting;
    }
    controls_.push_back({std::string(row.name), row.kind, nullptr, row.x, row.y, row.width, row.height, waiting});
    if (!waiting) MakeControl(controls_.size() - 1);
  }
}

void FormWindow::MakeControl(std::size_t index) {
  const ControlSpec& row = layout_[index];
  ControlEntry& entry = controls_[index];
  entry.waiting = false;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const int lineHeight = scale_.Layout(fontLineHeight_);
  ControlClass controlClass = ClassFor(row.kind);
  HWND parent = row.parent.empty() ? window_ : MadeControl(row.parent);
  if (!parent) parent = window_;
  DWORD style = controlClass.style | (row.visible ? WS_VISIBLE : 0);
  // A label one line high shows its text on that line: wrapped, the rest
  // would fall below the box and vanish.
  if (IsLabel(row.kind) && row.height < 2 * lineHeight) style = (style & ~SS_TYPEMASK) | SS_LEFTNOWORDWRAP;
  const int id = kFirstControlId + static_cast<int>(index);
  std::wstring text = ToWideText(row.text);
  // Moved or resized since (MoveControl): where the entry says.
  const int height = row.kind == ControlKind::ComboBox ? entry.height + kDropDownRoom : entry.height;
  HWND control = CreateWindowExW(controlClass.exStyle, controlClass.className, text.c_str(), style,
                                 scale_.Px(entry.x), scale_.Px(entry.y), scale_.Px(entry.width), scale_.Px(height),
                                 parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  entry.handle = control;
  if (!control) return;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  if (row.checked) SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
  ListenForReaders(control);
  if (row.kind == ControlKind::GroupBox) {
    AddSubclass(control, ForwardingProc, kForwardingSubclass, reinterpret_cast<DWORD_PTR>(this));
  } else if (IsLabel(row.kind)) {
    AddSubclass(control, ForwardingProc, kLabelSubclass, reinterpret_cast<DWORD_PTR>(this));
  } else if (IsList(row.kind)) {
    ListView_SetExtendedListViewStyle(control, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  }
}

void FormWindow::MakeWaitingPanel(std::size_t index) {
  if (!window_) return;
  // The outermost waiting panel around the control, then all that waits in
  // it, in the layout's order (parents before their children).
  std::size_t panel = index;
  for (bool climbed = true; climbed;) {
    climbed = false;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
      if (controls_[i].waiting && controls_[i].name == layout_[panel].parent) {
        panel = i;
        climbed = true;
        break;
      }
    }
  }
  std::set<std::string_view> inside{layout_[panel].name};
  for (std::size_t i = panel; i < controls_.size(); ++i) {
    if (!controls_[i].waiting || (i != panel && !inside.contains(layout_[i].parent))) continue;
    inside.insert(layout_[i].name);
    MakeControl(i);
  }
  if (HWND made = controls_[panel].handle) OnPanelMade(made);
}

// Gives a control's id from the layout alone, with no window needed. It agrees with IdOf because
// CreateControls adds one entry per row, in order. An unknown name gives 0, which no control has.
int ControlIdOf(std::span<const ControlSpec> layout, std::string_view name) {
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (layout[i].name == name) return kFirstControlId + static_cast<int>(i);
  }
  return 0;
}

HWND FormWindow::Control(std::string_view name) const {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].name != name) continue;
    // Made on first use: to the caller it was always there.
    if (controls_[i].waiting) const_cast<FormWindow*>(this)->MakeWaitingPanel(i);
    return controls_[i].handle;
  }
  return nullptr;
}

HWND FormWindow::MadeControl(std::string_view name) const {
  for (const auto& entry : controls_) {
    if (entry.name == name) return entry.handle;
  }
  return nullptr;
}

int FormWindow::IdOf(std::string_view name) const {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].name == name) return kFirstControlId + static_cast<int>(i);
  }
  return 0;
}

// Undoes the numbering: 1003 gives index 3, and ids outside the layout give null. The pointer
// leads into controls_ and is dead once WM_NCDESTROY clears it, so it must not be used after a
// handler that may close the window.
const FormWindow::ControlEntry* FormWindow::EntryById(int id) const {
  int index = id - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
  return &controls_[static_cast<std::size_t>(index)];
}

std::string FormWindow::Text(std::string_view name) const {
  HWND control = Control(name);
  if (!control) return {};
  int length = GetWindowTextLengthW(control);
  // One more for the terminator. The length reported may be larger than the text, so the string is
  // then cut to what was really copied.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
  return FromWideText(text, CP_UTF8);
}

void FormWindow::SetText(std::string_view name, std::string_view text) {
  HWND control = Control(name);
  if (!control || Text(name) == text) return;  // no flicker, no change event for nothing
  SetWindowTextW(control, ToWideText(text).c_str());
}

bool FormWindow::IsChecked(std::string_view name) const {
  HWND control = Control(name);
  return control && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void FormWindow::SetChecked(std::string_view name, bool checked) {
  if (HWND control = Control(name)) SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool FormWindow::IsShown(std::string_view name) const {
  HWND control = MadeControl(name);  // one not made yet is hidden
  return control && (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

void FormWindow::SetShown(std::string_view name, bool shown) {
  // Hiding what was never made makes nothing.
  if (HWND control = shown ? Control(name) : MadeControl(name)) ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
}

void FormWindow::BringToTop(std::string_view name) {
  if (HWND control = Control(name)) {
    SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void FormWindow::SetCaption(std::string_view caption) {
  if (window_) SetWindowTextW(window_, ToWideText(caption).c_str());
}

void FormWindow::Focus(std::string_view name) {
  if (HWND control = Control(name)) SetFocus(control);
}

// Takes layout units and remembers them, so the control keeps this place when ChangeScale lays the
// form out again.
void FormWindow::MoveControl(std::string_view name, int x, int y, int width, int height) {
  for (ControlEntry& entry : controls_) {
    if (entry.name != name) continue;
    entry.x = x, entry.y = y, entry.width = width, entry.height = height;
    PlaceEntry(entry);
    return;
  }
}

// Takes pixels and leaves the entry as it was. The next ChangeScale puts the control back at its
// remembered place, so a caller has to place it again after that.
void FormWindow::PlaceControl(std::string_view name, int x, int y, int width, int height) {
  if (HWND control = Control(name)) MoveWindow(control, x, y, width, height, TRUE);
}

void FormWindow::PlaceEntry(const ControlEntry& entry) const {
  if (!entry.handle) return;
  const int height = entry.kind == ControlKind::ComboBox ? entry.height + kDropDownRoom : entry.height;
  MoveWindow(entry.handle, scale_.Px(entry.x), scale_.Px(entry.y), scale_.Px(entry.width), scale_.Px(height), TRUE);
}

// The order matters: the new scale comes first, since both MakeFont and PlaceEntry read it, and
// the old DPI is kept for the list columns, whose widths are still in old pixels. OnScaleChanged
// runs when the controls are already in place, and one redraw at the end covers them all.
void FormWindow::ChangeScale(int dpi, const RECT& suggested) {
  const int oldDpi = scale_.dpi;
  scale_ = DisplayScale{dpi};
  // The controls draw with the old font until they have the new one.
  GdiObject<HFONT> oldFont = std::move(font_);
  MakeFont();
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (const ControlEntry& entry : controls_) {
    PlaceEntry(entry);
    if (!entry.handle) continue;
    SendMessageW(entry.handle, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    if (IsList(entry.kind)) ScaleListColumns(entry.handle, oldDpi, dpi);
  }
  OnScaleChanged();
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void FormWindow::AppendText(std::string_view name, std::string_view text) {
  HWND control = Control(name);
  if (!control) return;
  int end = GetWindowTextLengthW(control);
  // An empty selection at the very end turns the replacement below into an insertion there; the
  // existing text is not rewritten. FALSE keeps the insertion out of the undo buffer.
  SendMessageW(control, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(control, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(ToWideText(text).c_str()));
}

void FormWindow::AddItem(std::string_view name, std::string_view text) {
  if (HWND control = Control(name)) {
    SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWideText(text).c_str()));
  }
}

void FormWindow::ClearItems(std::string_view name) {
  if (HWND control = Control(name)) SendMessageW(control, CB_RESETCONTENT, 0, 0);
}

// A missing control gives -1, the same value as CB_ERR for a list with nothing selected.
int FormWindow::Selection(std::string_view name) const {
  HWND control = Control(name);
  return control ? static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0)) : -1;
}

// A position of -1 clears the selection.
void FormWindow::Select(std::string_view name, int position) {
  if (HWND control = Control(name)) SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

std::string FormWindow::ItemText(std::string_view name, int position) const {
  HWND control = Control(name);
  if (!control || position < 0) return {};
  auto length = SendMessageW(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(position), 0);
  // A position past the last item ends here, before CB_ERR could be used as a buffer size.
  if (length == CB_ERR) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  length = SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(text.data()));
  text.resize(length == CB_ERR ? 0 : static_cast<std::size_t>(length));
  return FromWideText(text, CP_UTF8);
}

int FormWindow::ItemCount(std::string_view name) const {
  HWND control = Control(name);
  return control ? static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0)) : 0;
}

void FormWindow::SetDefaultButton(std::string_view name) { defaultButtonId_ = IdOf(name); }

void FormWindow::SetDefaultButtonFor(std::string_view field, std::string_view button) {
  fieldDefaults_[IdOf(field)] = IdOf(button);
}

int FormWindow::CurrentDefaultId() const {
  HWND focus = GetFocus();
  if (focus && IsChild(window_, focus)) {
    // A focused button is what Enter presses, as in any dialog (the skin's
    // drawn buttons no longer tell the dialog manager they are buttons).
    const int id = GetDlgCtrlID(focus);
    if (const ControlEntry* entry = EntryById(id); entry && entry->handle == focus && entry->kind == ControlKind::Button) {
      return id;
    }
    auto found = fieldDefaults_.find(id);
    if (found != fieldDefaults_.end()) return found->second;
  }
  return defaultButtonId_;
}

// The id is looked up at registration, so the controls must exist by then; OnCreated is the
// earliest point in Create where they do. Registering again for the same event and control
// replaces the former handler. An unknown name is filed under 0, which no control's event carries.
void FormWindow::OnClick(std::string_view name, std::function<void()> handler) {
  handlers_[{Event::Click, IdOf(name)}] = [handler](int) { handler(); };
}

void FormWindow::OnTextChanged(std::string_view name, std::function<void()> handler) {
  handlers_[{Event::TextChanged, IdOf(name)}] = [handler](int) { handler(); };
}

void FormWindow::OnSelectionChanged(std::string_view name, std::function<void()> handler) {
  handlers_[{Event::SelectionChanged, IdOf(name)}] = [handler](int) { handler(); };
}

void FormWindow::OnLeftButtonDown(std::string_view name, std::function<void()> handler) {
  handlers_[{Event::LeftButtonDown, IdOf(name)}] = [handler](int) { handler(); };
}

void FormWindow::OnLeftButtonUp(std::string_view name, std::function<void()> handler) {
  handlers_[{Event::LeftButtonUp, IdOf(name)}] = [handler](int) { handler(); };
}

// The handler receives the row under the pointer, or -1 for a click beside the rows.
void FormWindow::OnListRightClick(std::string_view name, std::function<void(int)> handler) {
  handlers_[{Event::ListRightClick, IdOf(name)}] = std::move(handler);
}

void FormWindow::OnListFocusLost(std::string_view name, std::function<void()> handler) {
  handlers_[{Event::ListFocusLost, IdOf(name)}] = [handler](int) { handler(); };
}

void FormWindow::OnListSelectionChanged(std::string_view name, std::function<void()> handler) {
  handlers_[{Event::ListSelectionChanged, IdOf(name)}] = [handler](int) { handler(); };
}

// The timer repeats until StopTimer or the window's end. Starting an id that already runs replaces
// both its handler and its interval.
void FormWindow::StartTimer(UINT_PTR id, UINT milliseconds, std::function<void()> handler) {
  if (!window_) return;
  timers_[id] = std::move(handler);
  SetTimer(window_, id, milliseconds, nullptr);
}

void FormWindow::StopTimer(UINT_PTR id) {
  if (window_) KillTimer(window_, id);
  // A WM_TIMER already in the queue can still arrive after KillTimer; with the entry gone it finds
  // no handler.
  timers_.erase(id);
}

void FormWindow::Fire(Event event, int id, int item) {
  auto found = handlers_.find({event, id});
  if (found == handlers_.end()) return;
  // A handler may rewire handlers or close the window: call a copy.
  std::function<void(int)> handler = found->second;
  handler(item);
}

// By default each message goes on to HandleMessage's switch. Returning true answers with the
// result and skips that switch, so doing so for WM_NCDESTROY would also skip the cleanup there.
bool FormWindow::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

void FormWindow::OnCommand(WPARAM wParam) {
  int id = LOWORD(wParam);
  int code = HIWORD(wParam);
  if (const int defaultId = CurrentDefaultId(); id == IDOK && code == BN_CLICKED && defaultId != 0) {
    // Enter, as the dialog manager reports it, presses the default button
    // when the user can see it.
    HWND button = EntryById(defaultId)->handle;
    if (IsWindowVisible(button) && IsWindowEnabled(button)) Fire(Event::Click, defaultId);
    return;
  }
  const ControlEntry* entry = EntryById(id);
  if (!entry) return;
  switch (code) {
    case BN_CLICKED:  // also STN_CLICKED (0) of labels: labels use LeftButtonUp
      if (entry->kind != ControlKind::Label && entry->kind != ControlKind::TransparentLabel) {
        Fire(Event::Click, id);
      }
      break;
    case EN_CHANGE: Fire(Event::TextChanged, id); break;
    case CBN_EDITCHANGE:
      if (entry->kind == ControlKind::ComboBox) Fire(Event::TextChanged, id);
      break;
    case CBN_SELCHANGE:
      if (entry->kind == ControlKind::ComboBox) Fire(Event::SelectionChanged, id);
      break;
    default: break;
  }
}

LRESULT FormWindow::OnNotify(const NMHDR& header) {
  int id = static_cast<int>(header.idFrom);
  const ControlEntry* entry = EntryById(id);
  // The casts below rely on this check: only a list view sends these codes with the larger
  // structures behind the header.
  if (!entry || !IsList(entry->kind)) return 0;
  if (header.code == NM_RCLICK) {
    Fire(Event::ListRightClick, id, reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
  } else if (header.code == NM_KILLFOCUS) {
    Fire(Event::ListFocusLost, id);
  } else if (header.code == LVN_ITEMCHANGED) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    // The exclusive or leaves the bits that changed, so a change of focus alone is ignored. A row
    // losing the selection and a row gaining it both pass, so a move from row 2 to row 5 can fire
    // twice.
    if ((change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED)) {
      Fire(Event::ListSelectionChanged, id, change.iItem);
    }
  }
  return 0;
}

LRESULT CALLBACK FormWindow::ForwardingProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR subclassId, DWORD_PTR owner) {
  auto* form = reinterpret_cast<FormWindow*>(owner);
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      // Controls inside a group box notify the box; the handlers live on the form.
      if (subclassId == kForwardingSubclass && form->window_) {
        return SendMessageW(form->window_, message, wParam, lParam);
      }
      break;
    case WM_ERASEBKGND:
      // A group box paints only its frame; as the parent of its controls it
      // must give them the window's ground, or the gaps stay unpainted. A
      // skinned box paints its ground itself and never lets this through.
      if (subclassId == kForwardingSubclass) {
        RECT area;
        GetClientRect(control, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      if (subclassId == kLabelSubclass) {
        LRESULT result = CallNextSubclass(control, message, wParam, lParam);
        form->Fire(message == WM_LBUTTONDOWN ? Event::LeftButtonDown : Event::LeftButtonUp,
                   GetDlgCtrlID(control));
        return result;
      }
      break;
    case WM_GETDLGCODE:
      // A link that Tab reaches opens with Enter, not the default button.
      if (subclassId == kLabelSubclass && IsLinkKey(reinterpret_cast<const MSG*>(lParam))) {
        return CallNextSubclass(control, message, wParam, lParam) | DLGC_WANTMESSAGE;
      }
      break;
    case WM_KEYDOWN:
      if (subclassId == kLabelSubclass && (wParam == VK_RETURN || wParam == VK_SPACE)) {
        const int id = GetDlgCtrlID(control);
        form->Fire(Event::LeftButtonDown, id);
        form->Fire(Event::LeftButtonUp, id);
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The skin draws the focus mark of a link that has the focus.
      if (subclassId == kLabelSubclass) InvalidateRect(control, nullptr, TRUE);
      break;
    case WM_NCDESTROY:
      RemoveSubclass(control, ForwardingProc, subclassId);
      break;
    default: break;
  }
  return CallNextSubclass(control, message, wParam, lParam);
}

LRESULT CALLBACK FormWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FormWindow* form = nullptr;
  if (message == WM_NCCREATE) {
    // Attach before any other message, so creation-time messages reach the object.
    form = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  } else {
    form = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  // Some messages arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, and find no object yet. The
  // same path serves any that come after WM_NCDESTROY has cleared the pointer.
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = window_;
  LRESULT result = 0;
  if (OnMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_COMMAND:
      OnCommand(wParam);
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DPICHANGED:
      // The system's rectangle keeps the window where the user put it, at
      // the new monitor's scale.
      if (lParam && HIWORD(wParam) > 0) ChangeScale(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SETCURSOR:
      if (OnSetCursor(lParam)) return TRUE;
      break;
    case WM_GETOBJECT:
      if (LRESULT answer = AnswerGetObject(window, wParam, lParam, [window] { return FormAccessibleSource(window); })) {
        return answer;
      }
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == ' ') {
        OpenSystemMenuFromKeyboard(window);
        return 0;
      }
      break;
    case DM_GETDEFID:
      if (const int defaultId = CurrentDefaultId()) return MAKELRESULT(defaultId, DC_HASDEFID);
      return 0;
    case WM_TIMER: {
      auto found = timers_.find(wParam);
      if (found != timers_.end()) {
        std::function<void()> handler = found->second;
        handler();
      }
      return 0;
    }
    case WM_CLOSE:
      if (OnCloseQuery()) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      OnDestroyed();
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      window_ = nullptr;
      controls_.clear();
      timers_.clear();
      if (--liveForms == 0) PostQuitMessage(0);
      return DefWindowProcW(window, message, wParam, lParam);
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace norvak
