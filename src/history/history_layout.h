#pragma once
#include <span>

#include "ui/accessible_names.h"
#include "ui/control_layout.h"

namespace norvak {

// The history window's controls, in tab order: the search and date boxes,
// the buttons, retention and view, the list and the status line.
std::span<const ControlSpec> HistoryLayout();
std::span<const AccessibleSpec> HistoryReaderNames();

inline constexpr int kHistoryWindowWidth = 795, kHistoryWindowHeight = 461;

}  // namespace norvak
