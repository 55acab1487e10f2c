#pragma once
// The order in which the update window tries its download addresses: every
// address in turn, in two passes, then it gives up.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace norvak {

inline constexpr int kUpdatePasses = 2;

class UpdateAttempts {
 public:
  explicit UpdateAttempts(std::vector<std::string> addresses, int passes = kUpdatePasses)
      : addresses_(std::move(addresses)), passes_(passes) {}

  // The address of the next attempt; empty once every attempt was made.
  std::optional<std::string> Next();

 private:
  std::vector<std::string> addresses_;
  int passes_;
  std::size_t made_ = 0;
};

}  // namespace norvak
