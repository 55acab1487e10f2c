#include "history/history_search.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace norvak {
namespace {

constexpr std::array<unsigned char, 256> FoldTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  return table;
}
constexpr std::array<unsigned char, 256> kFold = FoldTable();

unsigned char Folded(char c) { return kFold[static_cast<unsigned char>(c)]; }

// `needle` is folded already. Only ASCII letters fold, so a UTF-8 text
// matches byte for byte otherwise and no character is matched half.
bool ContainsFolded(std::string_view haystack, std::string_view needle) {
  if (needle.size() > haystack.size()) return false;
  const unsigned char first = static_cast<unsigned char>(needle[0]);
  const std::size_t last = haystack.size() - needle.size();
  for (std::size_t i = 0; i <= last; ++i) {
    if (Folded(haystack[i]) != first) continue;
    std::size_t k = 1;
    while (k < needle.size() && Folded(haystack[i + k]) == static_cast<unsigned char>(needle[k])) ++k;
    if (k == needle.size()) return true;
  }
  return false;
}

bool Matches(const HistoryNumber& number, std::string_view needle) {
  if (ContainsFolded(number.number, needle) || ContainsFolded(number.projectId, needle) ||
      ContainsFolded(number.projectName, needle)) {
    return true;
  }
  return std::any_of(number.messages.begin(), number.messages.end(), [&](const HistoryMessage& message) {
    return ContainsFolded(message.text, needle) || ContainsFolded(message.bestCode, needle);
  });
}

// The first position (newest first) taken before the time.
std::size_t FirstTakenBefore(const HistoryBook& book, std::int64_t unixSeconds) {
  std::size_t low = 0;
  std::size_t high = book.Size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (book.At(middle).takenAtUnixSeconds < unixSeconds) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

}  // namespace

std::vector<std::uint32_t> SearchHistory(const HistoryBook& book, const HistoryQuery& query) {
  // The book is ordered by taken time, so the range is one run of positions.
  const std::size_t begin = query.toUnixSeconds ? FirstTakenBefore(book, *query.toUnixSeconds) : 0;
  const std::size_t end = query.fromUnixSeconds ? FirstTakenBefore(book, *query.fromUnixSeconds) : book.Size();
  std::string needle = query.text;
  for (char& c : needle) c = static_cast<char>(Folded(c));

  std::vector<std::uint32_t> found;
  for (std::size_t position = begin; position < end; ++position) {
    if (needle.empty() || Matches(book.At(position), needle)) found.push_back(static_cast<std::uint32_t>(position));
  }
  return found;
}

}  // namespace norvak
