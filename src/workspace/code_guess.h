#pragma once
// Which digits of a received message most likely are the code: the run next
// to a word that names a code, and never an order number, a hotline, a card's
// last digits, a year or an amount.
#include <optional>
#include <string>
#include <string_view>

namespace norvak {

// A run of 4 to 8 decimal digits of the text, or nullopt when no run could
// be the code. Runs named by a code word win, the nearest after the word
// first; without one, the first run that is no trap.
std::optional<std::string> BestCodeGuess(std::string_view codeText);

}  // namespace norvak
