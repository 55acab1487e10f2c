#pragma once
// A modal box asking for one line of text.
#include <windows.h>

#include <string>
#include <string_view>

namespace norvak {

// Shows the prompt with the initial text in an edit field; true when the
// user confirmed, with the entered text.
bool AskForText(HWND owner, std::string_view prompt, std::string_view title, std::string& text);

// Control numbers inside the box, for tests that answer it.
inline constexpr int kInputBoxEditId = 101;
inline constexpr int kInputBoxPromptId = 102;

}  // namespace norvak
