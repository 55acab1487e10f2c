#pragma once
// Seeded mutation of sample inputs: byte flips, inserted runs of the bytes
// parsers care about, deletions, and duplicated ranges (which is how deep
// nesting and long runs come about).
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace norvak::test {

class Mutator {
 public:
  Mutator(std::vector<std::string> seeds, std::uint32_t seed);
  // A new input, at most kLargestInput bytes.
  std::string Next();

  static constexpr std::size_t kLargestInput = 1u << 16;

 private:
  void Mutate(std::string& text);

  std::vector<std::string> corpus_;
  std::mt19937 engine_;
};

// Runs `exercise` on mutated inputs until the budget is spent (a few seconds
// in every test run) or the cap of inputs is reached.
template <typename Exercise>
int FuzzFor(Mutator& mutator, std::chrono::milliseconds budget, Exercise exercise) {
  constexpr int kMostInputs = 200000;
  const auto end = std::chrono::steady_clock::now() + budget;
  int inputs = 0;
  while (inputs < kMostInputs && std::chrono::steady_clock::now() < end) {
    exercise(mutator.Next());
    ++inputs;
  }
  return inputs;
}

}  // namespace norvak::test
