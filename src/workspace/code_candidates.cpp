#include "workspace/code_candidates.h"

#include <random>


namespace norvak {

std::vector<std::string> CodeCandidates(std::string_view codeText) {
  constexpr std::size_t kMostCandidates = 4;  // the row menu has four copy items
  constexpr std::size_t kShortestCode = 3;    // shorter runs are counts and dates, not codes
  // A plain scan, not a regular expression: one pass over the text whatever
  // its length, with no recursion per character.
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::vector<std::string> candidates;
  std::size_t at = 0;
  while (at < codeText.size() && candidates.size() < kMostCandidates) {
    if (!isDigit(codeText[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < codeText.size() && isDigit(codeText[at])) ++at;
    if (at - start >= kShortestCode) candidates.emplace_back(codeText.substr(start, at - start));
  }
  return candidates;
}

std::string NewRowKey() {
  // Each thread keeps its own engine, so the poller and the window never share one.
  thread_local std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<int> digit(0, 9);
  std::string key(6, '0');
  for (auto& c : key) c = static_cast<char>('0' + digit(engine));
  return key;
}

}  // namespace norvak
