#include "workspace/code_candidates.h"

#include <random>

#include "web/pattern_matcher.h"

namespace norvak {

std::vector<std::string> CodeCandidates(std::string_view codeText) {
  constexpr std::size_t kMostCandidates = 4;  // the row menu has four copy items
  constexpr std::size_t kShortestCode = 3;    // shorter runs are counts and dates, not codes
  std::vector<std::string> candidates;
  PatternMatcher matcher;
  if (!matcher.Execute("\\d+", codeText)) return candidates;
  for (int i = 1; i <= matcher.Count() && candidates.size() < kMostCandidates; ++i) {
    auto run = matcher.MatchText(i);
    if (run.size() >= kShortestCode) candidates.push_back(std::move(run));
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
