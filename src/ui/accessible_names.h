#pragma once
// What a screen reader says for each control of a layout: its role and its
// name. The skin draws buttons and lists itself, so the system's own
// accessible objects know neither; the names are decided here, from the
// layout, so that they can be checked without a window.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control_layout.h"

namespace norvak {

enum class AccessibleRole {
  StaticText,
  Link,         // a label that opens something when clicked
  PushButton,
  PageTab,      // a button that shows one of several panels
  CheckBox,
  RadioButton,
  Text,         // an edit box
  ComboBox,
  Grouping,
  List,
  ProgressBar,
  StatusLine,   // the line that says what just happened; a reader announces its changes
};

// A window's corrections to what the layout alone says: a role the control's
// kind does not tell (a tab, a link), or a name where the control has no
// label of its own. Empty fields keep what the layout gives.
struct AccessibleSpec {
  std::string_view control;
  std::string_view name = {};
  AccessibleRole role = AccessibleRole::StaticText;
  bool hasRole = false;
  std::string_view panel = {};  // a tab's: the panel it shows, which makes it the selected tab
};

constexpr AccessibleSpec NamedAs(std::string_view control, std::string_view name) {
  return {control, name, AccessibleRole::StaticText, false, {}};
}
constexpr AccessibleSpec ActingAs(std::string_view control, AccessibleRole role, std::string_view name = {}) {
  return {control, name, role, true, {}};
}
constexpr AccessibleSpec TabShowing(std::string_view control, std::string_view panel) {
  return {control, {}, AccessibleRole::PageTab, true, panel};
}

struct AccessibleDescription {
  AccessibleRole role = AccessibleRole::StaticText;
  // Empty for controls whose own text names them at every moment (buttons,
  // labels, the status line): the text is read when asked.
  std::string name;
  std::string panel;  // see AccessibleSpec::panel
};

// The name a reader should speak for a caption written for the eye:
// the spaces that spread "登    录" over a button, the colon of "帐 号：",
// the mnemonic '&' go; spaces between Latin words stay, one each.
std::string SpokenName(std::string_view text);

// One description per layout row, in layout order. An edit box, combo box
// or list without a name of its own takes the nearest label before it in
// the same parent (as a reader of the window would pair them).
std::vector<AccessibleDescription> DescribeLayout(std::span<const ControlSpec> layout,
                                                  std::span<const AccessibleSpec> corrections);

}  // namespace norvak
