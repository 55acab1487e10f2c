#pragma once
// The system menu for a window without a system frame: the skin draws the
// caption and its buttons, so Alt+Space must open the menu itself.
#include <windows.h>

namespace norvak {

// Opens the window's system menu at its top-left corner, as Alt+Space does
// for a framed window, and carries out the command the user picks.
void OpenSystemMenuFromKeyboard(HWND window);

}  // namespace norvak
