#pragma once
// A window's controls as data: one row per control, in tab order, with the
// names the window's handlers use.
#include <string_view>

namespace norvak {

enum class ControlKind {
  Label,
  TransparentLabel,  // a label that shows the window behind it and reports left-button releases
  Button,
  Edit,
  PasswordEdit,
  ReadOnlyEdit,      // a one-line text the user can select but not change
  MultiLineEdit,     // read-only, several lines, scrolls
  CheckBox,
  RadioButton,
  ComboBox,          // drop-down list
  GroupBox,          // parents the controls that name it
  ListView,          // report style
  VirtualListView,   // report style whose owner supplies the cells on demand (LVN_GETDISPINFO)
  ProgressBar,
};

struct ControlSpec {
  std::string_view name;
  ControlKind kind;
  int x, y, width, height;  // relative to the parent (window client area or group box)
  std::string_view text = {};
  std::string_view parent = {};  // a GroupBox name, or empty for the window
  bool visible = true;
  bool checked = false;  // check boxes and radio buttons
};

}  // namespace norvak
