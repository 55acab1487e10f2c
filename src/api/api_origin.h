#pragma once
// Where the platform's API server lives. A setting with a built-in default,
// overridden once at start-up (command line --api-origin=URL) before any
// worker thread exists.
#include <string>
#include <string_view>

namespace norvak {

inline constexpr std::string_view kDefaultApiOrigin = "http://api.norvak.example";

// The current origin, without a trailing slash.
std::string ApiOrigin();

// True when `url` is an http or https origin with a host (an optional port,
// and at most a trailing "/", which is dropped).
bool IsValidApiOrigin(std::string_view url);

// Sets the origin; false (and no change) when the URL is not a valid origin.
bool SetApiOrigin(std::string_view url);

}  // namespace norvak
