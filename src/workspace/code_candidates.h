#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace norvak {

// What the row menu offers to copy (CodeGuess::candidates): the runs of 3 or
// more digits and the codes of letters and digits a code word names, in
// order, at most four, the best guess always among them.
std::vector<std::string> CodeCandidates(std::string_view codeText);

// Six decimal digits that tell rows apart across shifts of the list.
std::string NewRowKey();

}  // namespace norvak
