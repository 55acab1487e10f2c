/*
 * Doubles the first wait once for each further failure, caps it, then takes off the random cut.
 */
#include "web/backoff.h"

#include <algorithm>

namespace norvak {

int BackoffMilliseconds(const BackoffSteps& steps, int failures, double random01) {
  long long wait = steps.firstMilliseconds;
  // From 1000 with a longest wait of 5000, the fourth failure reaches 8000, capped to 5000 below.
  // Stopping at the cap keeps many failures from overflowing.
  for (int i = 1; i < failures && wait < steps.longestMilliseconds; ++i) wait *= 2;
  wait = std::min<long long>(wait, steps.longestMilliseconds);
  const double cut = 0.15 * std::clamp(random01, 0.0, 1.0);
  return static_cast<int>(static_cast<double>(wait) * (1.0 - cut));
}

}  // namespace norvak
