#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace norvak {

// The runs of decimal digits of 3 or more characters in a code text, in
// order, at most four: what the row menu offers to copy.
std::vector<std::string> CodeCandidates(std::string_view codeText);

// Six decimal digits that tell rows apart across shifts of the list.
std::string NewRowKey();

}  // namespace norvak
