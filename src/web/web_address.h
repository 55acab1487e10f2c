#pragma once
#include <string_view>

namespace norvak {

// True for an "http://" or "https://" address (scheme in any case) with
// something after the scheme: the only addresses a platform answer may make
// the client fetch.
bool IsWebAddress(std::string_view address);

}  // namespace norvak
