#pragma once
// The history window's search: a text and a range of taken times.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/history_book.h"

namespace norvak {

struct HistoryQuery {
  // Found anywhere in the number, the project ID, the project name, or any
  // message's text or best code; ASCII letters match either case. Empty
  // matches every number.
  std::string text;
  // Taken in [from, to); an unset bound is open.
  std::optional<std::int64_t> fromUnixSeconds;
  std::optional<std::int64_t> toUnixSeconds;
};

// Positions (for HistoryBook::At) of the matching numbers, newest first.
std::vector<std::uint32_t> SearchHistory(const HistoryBook& book, const HistoryQuery& query);

}  // namespace norvak
