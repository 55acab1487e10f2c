#pragma once
// How long a platform that answered 429 or 503 asks to be left alone.
#include <cstdint>
#include <optional>
#include <string_view>

namespace norvak {

// The longest pause a Retry-After may ask for; a longer one is cut to this,
// so a hostile or broken answer cannot silence the client for days.
inline constexpr int kLongestRetryAfterSeconds = 600;

// The value of a Retry-After header: whole seconds ("120") or an HTTP date
// ("Wed, 21 Oct 2026 07:28:00 GMT", also the two obsolete forms), counted
// from `nowUnixSeconds`. A date in the past is 0 seconds; the result is
// capped at kLongestRetryAfterSeconds. nullopt when the text is neither.
std::optional<int> RetryAfterSeconds(std::string_view value, std::int64_t nowUnixSeconds);

// The header's value from a CR LF separated header block; empty when absent.
std::string_view RetryAfterValue(std::string_view headerBlock);

}  // namespace norvak
