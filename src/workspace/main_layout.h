#pragma once
#include <span>

#include "ui/control_layout.h"

namespace norvak {

// The workspace's controls, in tab order.
std::span<const ControlSpec> MainLayout();

inline constexpr int kMainWindowWidth = 795, kMainWindowHeight = 461;
inline constexpr int kNumberListLeft = 7, kNumberListTop = 143, kNumberListWidth = 782;

}  // namespace norvak
