#pragma once
// Whether an announced client version is an update: only a newer one is, so
// an old announcement (replayed or mistaken) never replaces the program.
#include <string_view>

namespace norvak {

// Dotted whole numbers compared part by part, missing parts counting as 0
// ("2.10" > "2.9", "2.4.0" == "2.4"). Anything else in either text
// (letters, empty parts, no digits at all) is not comparable: not newer.
bool IsNewerVersion(std::string_view announced, std::string_view running);

// Whether IsNewerVersion can compare the text at all: dotted whole numbers.
bool IsDottedVersion(std::string_view version);

}  // namespace norvak
