/*
 * Turns an amount and a unit code into milliseconds, clamped at both ends.
 */
#include "web/delay_units.h"

#include <limits>

namespace norvak {

long long DelayMilliseconds(long long amount, int unit) {
  long long multiplier = unit;
  switch (unit) {
    case 0: multiplier = 1; break;
    case 1: multiplier = 1000; break;
    case 2: multiplier = 60'000; break;
    case 3: multiplier = 3'600'000; break;
    default: break;
  }
  if (amount <= 0 || multiplier <= 0) return 0;
  constexpr long long kMax = std::numeric_limits<long long>::max();
  // Dividing before multiplying keeps the check itself from overflowing: for unit 1 the largest
  // exact amount is kMax / 1000.
  return amount > kMax / multiplier ? kMax : amount * multiplier;
}

}  // namespace norvak
