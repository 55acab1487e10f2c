#pragma once
// Small text helpers shared by the web layer's parsers.
#include <string>
#include <string_view>
#include <vector>

namespace norvak {

std::string_view TrimSpaces(std::string_view text);

// Splits on every occurrence of `separator` (empty pieces kept). An empty
// separator occurs nowhere: the result is the whole text as one piece.
std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator);

// SplitText without the empty pieces: "a--b" and "-a-" on "-" give a, b.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separator);

// The pieces joined with `separator` between them.
std::string JoinText(const std::vector<std::string_view>& pieces, std::string_view separator);

}  // namespace norvak
