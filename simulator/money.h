#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvak::sim {

// Money is kept in fen (hundredths) so sums are exact; the platform writes it
// as text with two decimals.
using Fen = std::int64_t;

std::optional<Fen> ParseMoney(std::string_view text);
std::string FormatMoney(Fen amount);

}  // namespace norvak::sim
