#include "ui/accessible_names.h"

namespace norvak {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsWide(char c) { return static_cast<unsigned char>(c) >= 0x80; }

constexpr std::string_view kFullWidthColon = "\xEF\xBC\x9A";  // ：

std::string WithoutTrailingColon(std::string text) {
  while (!text.empty()) {
    if (text.back() == ':' || IsSpace(text.back())) {
      text.pop_back();
    } else if (text.ends_with(kFullWidthColon)) {
      text.resize(text.size() - kFullWidthColon.size());
    } else {
      break;
    }
  }
  return text;
}

AccessibleRole RoleOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::TransparentLabel: return AccessibleRole::StaticText;
    case ControlKind::Button: return AccessibleRole::PushButton;
    case ControlKind::Edit:
    case ControlKind::PasswordEdit:
    case ControlKind::ReadOnlyEdit:
    case ControlKind::MultiLineEdit: return AccessibleRole::Text;
    case ControlKind::CheckBox: return AccessibleRole::CheckBox;
    case ControlKind::RadioButton: return AccessibleRole::RadioButton;
    case ControlKind::ComboBox: return AccessibleRole::ComboBox;
    case ControlKind::GroupBox: return AccessibleRole::Grouping;
    case ControlKind::ListView:
    case ControlKind::VirtualListView: return AccessibleRole::List;
    case ControlKind::ProgressBar: return AccessibleRole::ProgressBar;
  }
  return AccessibleRole::StaticText;
}

// Controls that show no caption of their own; a label beside them names them.
bool TakesLabel(ControlKind kind) {
  return kind == ControlKind::Edit || kind == ControlKind::PasswordEdit || kind == ControlKind::ComboBox;
}

bool IsLabel(ControlKind kind) { return kind == ControlKind::Label || kind == ControlKind::TransparentLabel; }

const AccessibleSpec* CorrectionFor(std::span<const AccessibleSpec> corrections, std::string_view control) {
  for (const AccessibleSpec& correction : corrections) {
    if (correction.control == control) return &correction;
  }
  return nullptr;
}

// The row right before `index` in the same parent, if it is a label with text.
const ControlSpec* LabelBefore(std::span<const ControlSpec> layout, std::size_t index) {
  for (std::size_t i = index; i-- > 0;) {
    if (layout[i].parent != layout[index].parent) continue;
    if (IsLabel(layout[i].kind) && !layout[i].text.empty()) return &layout[i];
    return nullptr;
  }
  return nullptr;
}

}  // namespace

std::string SpokenName(std::string_view text) {
  std::string spoken;
  spoken.reserve(text.size());
  bool pendingSpace = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsSpace(c)) {
      pendingSpace = !spoken.empty();
      continue;
    }
    if (c == '&') {
      // "&&" is a shown ampersand; a single one marks the access key.
      if (i + 1 < text.size() && text[i + 1] == '&') {
        ++i;
      } else {
        continue;
      }
    }
    if (pendingSpace && !IsWide(spoken.back()) && !IsWide(c)) spoken += ' ';
    pendingSpace = false;
    spoken += c;
  }
  return WithoutTrailingColon(std::move(spoken));
}

std::vector<AccessibleDescription> DescribeLayout(std::span<const ControlSpec> layout,
                                                  std::span<const AccessibleSpec> corrections) {
  std::vector<AccessibleDescription> descriptions;
  descriptions.reserve(layout.size());
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const ControlSpec& row = layout[i];
    AccessibleDescription description{RoleOf(row.kind), {}, {}};
    const AccessibleSpec* correction = CorrectionFor(corrections, row.name);
    if (correction && correction->hasRole) description.role = correction->role;
    if (correction) description.panel = std::string(correction->panel);
    if (correction && !correction->name.empty()) {
      description.name = std::string(correction->name);
    } else if (TakesLabel(row.kind)) {
      if (const ControlSpec* label = LabelBefore(layout, i)) description.name = SpokenName(label->text);
    }
    descriptions.push_back(std::move(description));
  }
  return descriptions;
}

}  // namespace norvak
