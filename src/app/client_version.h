#pragma once
#include "norvak_version.h"

namespace norvak {

// The version this client reports and compares with the platform's answer:
// the sources' own, or the one scripts/release stamped.
inline constexpr const char* kClientVersion = NORVAK_VERSION_TEXT;

// The caption texts of the windows carry the version.
const char* ClientVersion();

}  // namespace norvak
