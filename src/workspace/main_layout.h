#pragma once
#include <span>

#include "ui/accessible_names.h"
#include "ui/control_layout.h"

namespace norvak {

// The workspace's controls, in tab order.
std::span<const ControlSpec> MainLayout();
// What a screen reader is told beyond the layout: the links, the list, the status line.
std::span<const AccessibleSpec> MainReaderNames();

inline constexpr int kMainWindowWidth = 795, kMainWindowHeight = 461;
inline constexpr int kNumberListLeft = 7, kNumberListTop = 143, kNumberListWidth = 782;

}  // namespace norvak
