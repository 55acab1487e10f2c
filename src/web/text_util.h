#pragma once
// Small text helpers shared by the web layer's parsers.
#include <string>
#include <string_view>
#include <vector>

namespace norvak {

std::string_view TrimSpaces(std::string_view text);

// Splits on every occurrence of `separator` (empty pieces kept).
std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator);

}  // namespace norvak
