#pragma once
// Which part of a received message most likely is the code: the digits, or
// the letters and digits, next to a word that names a code; never an order
// number, a hotline, a card's last digits, a year, an amount, a duration or
// the sender's bracketed tag.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvak {

// The row menu has this many copy items.
inline constexpr std::size_t kMostCodeCandidates = 4;

struct CodeGuess {
  // What the row menu offers to copy, in the order of the text: every run of
  // 3 or more digits and every code of letters and digits a code word names,
  // at most kMostCodeCandidates, the best always among them.
  std::vector<std::string> candidates;
  // Index of the best guess in `candidates`; empty when nothing could be
  // the code.
  std::optional<std::size_t> best;
};

// Codes are 4 to 8 characters: decimal digits, or ASCII letters and digits
// with at least one digit or all capitals, and those only when a code word
// names them. Codes named by a code word win, the nearest after the word
// first; without one, the first run of digits that is no trap.
CodeGuess GuessCode(std::string_view codeText);

// The best guess of GuessCode, or nullopt.
std::optional<std::string> BestCodeGuess(std::string_view codeText);

}  // namespace norvak
