#pragma once

namespace norvak {

// The version this client reports and compares with the platform's answer.
inline constexpr const char* kClientVersion = "2.3";

// The caption texts of the windows carry the version.
const char* ClientVersion();

}  // namespace norvak
