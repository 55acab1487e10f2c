#pragma once

namespace norvak {

// Units of a pause: 0 ms, 1 s, 2 min, 3 h; any other unit value is taken as
// a multiplier in milliseconds.
enum class DelayUnit : int { Milliseconds = 0, Seconds = 1, Minutes = 2, Hours = 3 };

// Duration in milliseconds of `amount` units; negative results become 0.
long long DelayMilliseconds(long long amount, int unit);

}  // namespace norvak
