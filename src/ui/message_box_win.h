#pragma once
#include <windows.h>

#include <initializer_list>
#include <string_view>
#include <utility>

namespace norvak {

// A modal message box with UTF-8 texts; returns the button pressed. Every
// box shown is written to the log.
int ShowMessageBox(HWND owner, std::string_view text, std::string_view title, UINT flags);

// The same with the buttons' captions replaced (by id: IDYES, IDNO, ...),
// for a box whose answers are not yes and no.
int ShowMessageBoxNamingButtons(HWND owner, std::string_view text, std::string_view title, UINT flags,
                                std::initializer_list<std::pair<int, std::string_view>> buttonNames);

}  // namespace norvak
