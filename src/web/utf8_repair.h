#pragma once
// Network text that claims to be UTF-8 is not trusted to be: one bad byte
// must not make a whole answer unreadable.
#include <string>
#include <string_view>

namespace norvak {

// The text with every ill-formed sequence replaced by U+FFFD, one per
// maximal ill-formed part (the Unicode recommended practice, which is also
// what Windows' UTF-8 decoder does); well-formed characters pass unchanged.
std::string RepairUtf8(std::string_view text);

}  // namespace norvak
