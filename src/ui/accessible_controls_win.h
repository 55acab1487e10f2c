#pragma once
// The accessible objects of a form's controls and of the form itself.
#include <windows.h>

#include <memory>

#include "ui/accessible_names.h"
#include "ui/accessible_object_win.h"
#include "ui/control_layout.h"

namespace norvak {

// `panel` is the window of a tab's panel (null for other controls).
std::unique_ptr<AccessibleSource> ControlAccessibleSource(HWND control, ControlKind kind,
                                                          AccessibleDescription description, HWND panel);

// A form: named by its caption; its children are its visible controls and
// the caption's buttons that the skin draws.
std::unique_ptr<AccessibleSource> FormAccessibleSource(HWND form);

}  // namespace norvak
