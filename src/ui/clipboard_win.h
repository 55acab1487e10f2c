#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace norvak {

// Puts UTF-8 text on the clipboard as Unicode text; false when the
// clipboard could not be opened.
bool SetClipboardText(HWND owner, std::string_view text);
// The clipboard's Unicode text as UTF-8; empty when it holds none.
std::string ClipboardText(HWND owner);

}  // namespace norvak
