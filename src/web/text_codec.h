#pragma once
// Conversions between the program's UTF-8 texts and code page 936 (GBK), used
// only at the platform and settings-file edges. The native build converts
// with iconv, the Windows builds with MultiByteToWideChar; the choice is made
// by which source file the build compiles.
#include <string>
#include <string_view>

namespace norvak {

// Bytes that do not decode are replaced (U+FFFD for GbkToUtf8, "?" for
// Utf8ToGbk), so a broken answer still yields text and never fails.
std::string Utf8ToGbk(std::string_view utf8Text);
std::string GbkToUtf8(std::string_view gbkText);

}  // namespace norvak
