#pragma once
#include <span>

#include "ui/accessible_names.h"
#include "ui/control_layout.h"

namespace norvak {

// The login window's controls, in tab order: the two panel switches, the web
// link, the login panel and the (hidden) registration panel.
std::span<const ControlSpec> LoginLayout();
// What a screen reader is told beyond the layout: the tabs, the link, the panels.
std::span<const AccessibleSpec> LoginReaderNames();

inline constexpr int kLoginWindowX = 50, kLoginWindowY = 50;
inline constexpr int kLoginWindowWidth = 850, kLoginWindowHeight = 550;

}  // namespace norvak
