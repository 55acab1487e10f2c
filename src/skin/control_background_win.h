#pragma once
#include <windows.h>

namespace norvak {

// The control's window rectangle relative to that of its top-level ancestor.
RECT OffsetInWindow(HWND control);

// Where the control's client area lies inside its own window rectangle.
RECT ClientInWindowRect(HWND control);

}  // namespace norvak
