/*
 * Converts between amount text and whole fen with integer arithmetic, so nothing is rounded.
 */
#include "simulator/money.h"

#include <cctype>

namespace norvak::sim {

std::optional<Fen> ParseMoney(std::string_view text) {
  // Even fifteen digits times 100 fit in 64 bits, so the sums below cannot overflow.
  if (text.empty() || text.size() > 15) return std::nullopt;
  Fen whole = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != '.'; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    whole = whole * 10 + (text[i] - '0');
  }
  // ".5" is refused for want of a whole part, while "5." passes as 500.
  if (i == 0) return std::nullopt;
  Fen fraction = 0;
  int digits = 0;
  if (i < text.size()) {
    for (++i; i < text.size(); ++i, ++digits) {
      if (digits == 2 || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
      fraction = fraction * 10 + (text[i] - '0');
    }
  }
  // In "1.5" the single digit 5 becomes 50, which gives 150 fen.
  if (digits == 1) fraction *= 10;
  return whole * 100 + fraction;
}

std::string FormatMoney(Fen amount) {
  std::string sign = amount < 0 ? "-" : "";
  if (amount < 0) amount = -amount;
  std::string cents = std::to_string(amount % 100);
  if (cents.size() < 2) cents.insert(0, "0");
  return sign + std::to_string(amount / 100) + "." + cents;
}

}  // namespace norvak::sim
