#include "workspace/code_candidates.h"

#include <random>

#include "workspace/code_guess.h"

namespace norvak {

std::vector<std::string> CodeCandidates(std::string_view codeText) { return GuessCode(codeText).candidates; }

std::string NewRowKey() {
  // Each thread keeps its own engine, so the poller and the window never share one.
  thread_local std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<int> digit(0, 9);
  std::string key(6, '0');
  for (auto& c : key) c = static_cast<char>('0' + digit(engine));
  return key;
}

}  // namespace norvak
