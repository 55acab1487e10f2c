#pragma once
#include <windows.h>

#include <string_view>

namespace norvak {

// A modal message box with UTF-8 texts; returns the button pressed.
int ShowMessageBox(HWND owner, std::string_view text, std::string_view title, UINT flags);

}  // namespace norvak
