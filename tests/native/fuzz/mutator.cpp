#include "mutator.h"

#include <algorithm>

namespace norvak::test {
namespace {

// Bytes with a meaning to some parser: JSON, separators, markers, digits,
// GBK and UTF-8 lead bytes, continuation bytes, a zero byte.
constexpr char kInteresting[] = "{}[]\",:;=-|.\\/ \r\n\t0123456789ID:类型#引号\xE4\xB8\xAD\xC3\xFF\x80\xBF\xF0\xED";

}  // namespace

Mutator::Mutator(std::vector<std::string> seeds, std::uint32_t seed) : corpus_(std::move(seeds)), engine_(seed) {
  if (corpus_.empty()) corpus_.emplace_back();
}

std::string Mutator::Next() {
  std::uniform_int_distribution<std::size_t> pick(0, corpus_.size() - 1);
  std::string text = corpus_[pick(engine_)];
  std::uniform_int_distribution<int> rounds(1, 6);
  for (int i = rounds(engine_); i > 0; --i) Mutate(text);
  if (text.size() > kLargestInput) text.resize(kLargestInput);
  // Keep some results as seeds, so mutations build on each other.
  if (engine_() % 16 == 0) {
    if (corpus_.size() < 256) {
      corpus_.push_back(text);
    } else {
      corpus_[pick(engine_)] = text;
    }
  }
  return text;
}

void Mutator::Mutate(std::string& text) {
  auto below = [&](std::size_t bound) {
    return bound == 0 ? std::size_t{0} : std::uniform_int_distribution<std::size_t>(0, bound - 1)(engine_);
  };
  const auto at = below(text.size() + 1);
  switch (engine_() % 5) {
    case 0:  // flip a byte
      if (!text.empty()) text[below(text.size())] ^= static_cast<char>(1u << below(8));
      break;
    case 1: {  // insert a run of one interesting byte
      const char c = kInteresting[below(sizeof kInteresting - 1)];
      text.insert(at, 1 + below(8), c);
      break;
    }
    case 2: {  // insert a few interesting bytes
      std::string part;
      for (auto n = 1 + below(6); n > 0; --n) part += kInteresting[below(sizeof kInteresting - 1)];
      text.insert(at, part);
      break;
    }
    case 3:  // delete a range
      text.erase(at, below(16));
      break;
    default: {  // duplicate a range many times
      const auto length = std::min<std::size_t>(text.size() - std::min(at, text.size()), 1 + below(8));
      const std::string part = text.substr(std::min(at, text.size()), length);
      for (auto n = below(400); n > 0 && text.size() < kLargestInput; --n) text.insert(at, part);
      break;
    }
  }
}

}  // namespace norvak::test
