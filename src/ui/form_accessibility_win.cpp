// What a form's controls tell a screen reader.
#include "ui/accessible_controls_win.h"
#include "ui/form_window_win.h"

#include <commctrl.h>

#include "ui/window_subclass_win.h"

namespace norvak {

namespace {

constexpr UINT_PTR kAccessibleSubclass = 3;

}  // namespace

LRESULT CALLBACK FormWindow::AccessibleProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR subclassId, DWORD_PTR owner) {
  if (message == WM_GETOBJECT) {
    if (LRESULT answer = reinterpret_cast<const FormWindow*>(owner)->AnswerControlObject(control, wParam, lParam)) {
      return answer;
    }
  } else if (message == WM_NCDESTROY) {
    RemoveSubclass(control, AccessibleProc, subclassId);
  }
  return CallNextSubclass(control, message, wParam, lParam);
}

void FormWindow::ListenForReaders(HWND control) {
  AddSubclass(control, AccessibleProc, kAccessibleSubclass, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT FormWindow::AnswerControlObject(HWND control, WPARAM wParam, LPARAM lParam) const {
  std::size_t index = 0;
  while (index < controls_.size() && controls_[index].handle != control) ++index;
  if (index == controls_.size() || index >= layout_.size()) return 0;
  return AnswerGetObject(control, wParam, lParam, [&] {
    std::vector<AccessibleDescription> descriptions = DescribeLayout(layout_, readerCorrections_);
    AccessibleDescription description = descriptions[index];
    HWND panel = description.panel.empty() ? nullptr : Control(description.panel);
    return ControlAccessibleSource(control, controls_[index].kind, std::move(description), panel);
  });
}

void FormWindow::DescribeForReaders(std::span<const AccessibleSpec> corrections) {
  readerCorrections_ = corrections;
  // A link is reached with Tab like a button, and Enter or Space opens it.
  for (const AccessibleSpec& correction : corrections) {
    HWND control = correction.hasRole && correction.role == AccessibleRole::Link ? Control(correction.control) : nullptr;
    if (control) SetWindowLongPtrW(control, GWL_STYLE, GetWindowLongPtrW(control, GWL_STYLE) | WS_TABSTOP);
  }
}

void FormWindow::AnnounceText(std::string_view name) const {
  if (HWND control = Control(name)) AnnounceNameChange(control);
}

}  // namespace norvak
