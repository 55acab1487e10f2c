#pragma once
#include <span>

#include "ui/accessible_names.h"
#include "ui/control_layout.h"

namespace norvak {

// The update window's controls: its title, the progress bar and the per cent.
std::span<const ControlSpec> UpdateLayout();
std::span<const AccessibleSpec> UpdateReaderNames();

inline constexpr int kUpdateWindowWidth = 660, kUpdateWindowHeight = 134;

}  // namespace norvak
