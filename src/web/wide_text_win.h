#pragma once
// UTF-16 at the Windows calls: the program's texts are UTF-8 inside.
#include <windows.h>

#include <string>
#include <string_view>

namespace norvak {

// Multibyte text in `codePage` (default UTF-8) to UTF-16.
std::wstring ToWideText(std::string_view text, UINT codePage = CP_UTF8);

// UTF-16 to multibyte text in `codePage` (default the system ANSI code page).
std::string FromWideText(std::wstring_view text, UINT codePage = CP_ACP);

}  // namespace norvak
