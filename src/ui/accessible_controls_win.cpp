#include "ui/accessible_controls_win.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "web/wide_text_win.h"

namespace norvak {

namespace {

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

std::wstring Spoken(const std::wstring& text) { return ToWideText(SpokenName(FromWideText(text, CP_UTF8))); }

long SystemRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::Link: return ROLE_SYSTEM_LINK;
    case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::PageTab: return ROLE_SYSTEM_PAGETAB;
    case AccessibleRole::CheckBox: return ROLE_SYSTEM_CHECKBUTTON;
    case AccessibleRole::RadioButton: return ROLE_SYSTEM_RADIOBUTTON;
    case AccessibleRole::Text: return ROLE_SYSTEM_TEXT;
    case AccessibleRole::ComboBox: return ROLE_SYSTEM_COMBOBOX;
    case AccessibleRole::Grouping: return ROLE_SYSTEM_GROUPING;
    case AccessibleRole::List: return ROLE_SYSTEM_LIST;
    case AccessibleRole::ProgressBar: return ROLE_SYSTEM_PROGRESSBAR;
    case AccessibleRole::StatusLine: return ROLE_SYSTEM_STATICTEXT;
  }
  return ROLE_SYSTEM_CLIENT;
}

// What every window's state has: shown, enabled, focusable, focused.
long WindowState(HWND window) {
  long state = 0;
  if (!IsWindowVisible(window)) state |= STATE_SYSTEM_INVISIBLE;
  if (!IsWindowEnabled(window)) state |= STATE_SYSTEM_UNAVAILABLE;
  if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP) && !(state & STATE_SYSTEM_INVISIBLE)) {
    state |= STATE_SYSTEM_FOCUSABLE;
  }
  if (GetFocus() == window) state |= STATE_SYSTEM_FOCUSED;
  return state;
}

bool IsDefaultButton(HWND button) {
  HWND form = GetAncestor(button, GA_ROOT);
  const LRESULT answer = SendMessageW(form, DM_GETDEFID, 0, 0);
  return HIWORD(answer) == DC_HASDEFID && LOWORD(answer) == GetDlgCtrlID(button);
}

class ControlSource : public AccessibleSource {
 public:
  ControlSource(HWND control, ControlKind kind, AccessibleDescription description, HWND panel)
      : control_(control), kind_(kind), description_(std::move(description)), panel_(panel) {}

  long Role() const override { return SystemRole(description_.role); }

  std::wstring Name() const override {
    if (!description_.name.empty()) return ToWideText(description_.name);
    // Fields take their name from a label; their text is their value.
    if (description_.role == AccessibleRole::Text || description_.role == AccessibleRole::ComboBox) return {};
    // A message is read as written; a caption drops what is there for the eye.
    if (description_.role == AccessibleRole::StatusLine) return WindowText(control_);
    return Spoken(WindowText(control_));
  }

  bool Value(std::wstring& value) const override {
    switch (description_.role) {
      case AccessibleRole::Text:
        // A password's characters are never read out.
        value = kind_ == ControlKind::PasswordEdit ? std::wstring() : WindowText(control_);
        return true;
      case AccessibleRole::ComboBox:
        value = WindowText(control_);
        return true;
      case AccessibleRole::StatusLine:
        value.clear();  // the message is its name
        return true;
      case AccessibleRole::ProgressBar: {
        const int low = static_cast<int>(SendMessageW(control_, PBM_GETRANGE, TRUE, 0));
        const int high = static_cast<int>(SendMessageW(control_, PBM_GETRANGE, FALSE, 0));
        const int position = static_cast<int>(SendMessageW(control_, PBM_GETPOS, 0, 0));
        const int percent = high > low ? MulDiv(position - low, 100, high - low) : 0;
        value = std::to_wstring(percent) + L"%";
        return true;
      }
      default: return false;
    }
  }

  long State(long) const override {
    long state = WindowState(control_);
    switch (description_.role) {
      case AccessibleRole::CheckBox:
      case AccessibleRole::RadioButton:
        if (SendMessageW(control_, BM_GETCHECK, 0, 0) == BST_CHECKED) state |= STATE_SYSTEM_CHECKED;
        break;
      case AccessibleRole::PushButton:
        if (IsDefaultButton(control_)) state |= STATE_SYSTEM_DEFAULT;
        break;
      case AccessibleRole::PageTab:
        state |= STATE_SYSTEM_SELECTABLE;
        if (panel_ && IsWindowVisible(panel_)) state |= STATE_SYSTEM_SELECTED;
        break;
      case AccessibleRole::Text:
        if (kind_ == ControlKind::PasswordEdit) state |= STATE_SYSTEM_PROTECTED;
        if (GetWindowLongPtrW(control_, GWL_STYLE) & ES_READONLY) state |= STATE_SYSTEM_READONLY;
        break;
      case AccessibleRole::Link: state |= STATE_SYSTEM_LINKED; break;
      case AccessibleRole::StatusLine: state |= STATE_SYSTEM_READONLY; break;
      default: break;
    }
    return state;
  }

  std::wstring DefaultAction() const override {
    switch (description_.role) {
      case AccessibleRole::PushButton:
      case AccessibleRole::PageTab: return L"按下";
      case AccessibleRole::CheckBox:
        return SendMessageW(control_, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"取消选中" : L"选中";
      case AccessibleRole::RadioButton: return L"选中";
      case AccessibleRole::Link: return L"打开";
      default: return {};
    }
  }

  // Posted: the action may open a modal window, and the reader's call must return.
  bool DoDefaultAction() override {
    if (!IsWindowEnabled(control_)) return false;
    switch (description_.role) {
      case AccessibleRole::PushButton:
      case AccessibleRole::PageTab:
      case AccessibleRole::CheckBox:
      case AccessibleRole::RadioButton: return PostMessageW(control_, BM_CLICK, 0, 0) != FALSE;
      case AccessibleRole::Link:
        // The form hears a label's click as the button going down and up on it.
        return PostMessageW(control_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)) &&
               PostMessageW(control_, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
      default: return false;
    }
  }

  bool ListsChildWindows() const override { return description_.role == AccessibleRole::Grouping; }

 protected:
  HWND control_;
  ControlKind kind_;
  AccessibleDescription description_;
  HWND panel_;
};

// A report list: each row a part, named by its cells under their headings.
class ListSource final : public ControlSource {
 public:
  using ControlSource::ControlSource;

  int PartCount() const override { return static_cast<int>(SendMessageW(control_, LVM_GETITEMCOUNT, 0, 0)); }

  bool Part(int index, AccessiblePart& part) const override {
    if (index < 0 || index >= PartCount()) return false;
    part.role = ROLE_SYSTEM_LISTITEM;
    part.name = RowName(index);
    const UINT itemState =
        static_cast<UINT>(SendMessageW(control_, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_SELECTED | LVIS_FOCUSED));
    part.state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (itemState & LVIS_SELECTED) part.state |= STATE_SYSTEM_SELECTED;
    if ((itemState & LVIS_FOCUSED) && GetFocus() == control_) part.state |= STATE_SYSTEM_FOCUSED;
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    if (SendMessageW(control_, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect))) {
      MapWindowPoints(control_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
      part.screen = rect;
    }
    return true;
  }

  int FocusedPart() const override {
    if (GetFocus() != control_) return -1;
    return static_cast<int>(SendMessageW(control_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  }

 private:
  std::wstring Cell(int row, int column) const {
    wchar_t text[512] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = static_cast<int>(std::size(text));
    SendMessageW(control_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
  }

  std::wstring Heading(int column) const {
    wchar_t text[128] = {};
    LVCOLUMNW heading{};
    heading.mask = LVCF_TEXT;
    heading.pszText = text;
    heading.cchTextMax = static_cast<int>(std::size(text));
    SendMessageW(control_, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&heading));
    return Spoken(text);
  }

  // "号码 13800000000，验证码 123456": every filled cell, under its heading.
  std::wstring RowName(int row) const {
    auto header = reinterpret_cast<HWND>(SendMessageW(control_, LVM_GETHEADER, 0, 0));
    const int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
    std::wstring name;
    for (int column = 0; column < columns; ++column) {
      // A column of width 0 holds what the program keeps, not what the user sees.
      if (SendMessageW(control_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0) <= 0) continue;
      const std::wstring cell = Cell(row, column);
      if (cell.empty()) continue;
      if (!name.empty()) name += L"，";
      const std::wstring heading = Heading(column);
      name += heading.empty() ? cell : heading + L" " + cell;
    }
    return name;
  }
};

class FormSource final : public AccessibleSource {
 public:
  explicit FormSource(HWND form) : form_(form) {}
  long Role() const override { return ROLE_SYSTEM_CLIENT; }
  std::wstring Name() const override { return WindowText(form_); }
  long State(long) const override { return WindowState(form_) | STATE_SYSTEM_FOCUSABLE; }
  bool ListsChildWindows() const override { return true; }

  int PartCount() const override { return static_cast<int>(Parts().size()); }
  bool Part(int index, AccessiblePart& part) const override {
    std::vector<AccessiblePart> parts = Parts();
    if (index < 0 || index >= static_cast<int>(parts.size())) return false;
    part = parts[static_cast<std::size_t>(index)];
    return true;
  }
  bool DoPartAction(int index) override {
    return PostMessageW(form_, CaptionPartsMessage(), 1, static_cast<LPARAM>(index)) != FALSE;
  }

 private:
  std::vector<AccessiblePart> Parts() const {
    std::vector<AccessiblePart> parts;
    SendMessageW(form_, CaptionPartsMessage(), 0, reinterpret_cast<LPARAM>(&parts));
    return parts;
  }

  HWND form_;
};

}  // namespace

std::unique_ptr<AccessibleSource> ControlAccessibleSource(HWND control, ControlKind kind,
                                                          AccessibleDescription description, HWND panel) {
  if (description.role == AccessibleRole::List) {
    return std::make_unique<ListSource>(control, kind, std::move(description), panel);
  }
  return std::make_unique<ControlSource>(control, kind, std::move(description), panel);
}

std::unique_ptr<AccessibleSource> FormAccessibleSource(HWND form) { return std::make_unique<FormSource>(form); }

}  // namespace norvak
