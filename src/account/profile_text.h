#pragma once
// The text of a profile (ini) file, read and changed as bytes: the settings
// file is GBK on disk and must read the same on every system code page, so
// it is not handed to the profile calls, which decode through that page.
// Section and key names compare without regard to ASCII case, and spaces
// around names and values do not count, as with the profile calls.
#include <string>
#include <string_view>

namespace norvak {

// The value of `key` in `section`; empty when either is missing.
std::string ProfileValue(std::string_view fileText, std::string_view section, std::string_view key);

// The file text with `key` in `section` set to `value`: the key's line is
// replaced where it is, else added at the end of the section, else the
// section is added at the end of the file. Other lines stay as they were.
std::string WithProfileValue(std::string_view fileText, std::string_view section, std::string_view key,
                             std::string_view value);

}  // namespace norvak
