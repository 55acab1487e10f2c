#pragma once
// Versions a test announces or expects, derived from the client's own: after
// a release only project() in CMakeLists.txt changes, and no test may break.
// Portable, so the native and the Windows tests share it.
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "app/client_version.h"

namespace norvak::test {

// The parts of a dotted version such as "2.10.1". Test input only: the texts
// are dotted whole numbers, as the client's own version is.
inline std::vector<unsigned long long> VersionParts(std::string_view version) {
  std::vector<unsigned long long> parts;
  const char* at = version.data();
  const char* end = at + version.size();
  while (at < end) {
    unsigned long long part = 0;
    at = std::from_chars(at, end, part).ptr;
    parts.push_back(part);
    if (at < end) ++at;  // the dot
  }
  return parts;
}

inline std::string JoinVersion(const std::vector<unsigned long long>& parts) {
  std::string text;
  for (unsigned long long part : parts) text += (text.empty() ? "" : ".") + std::to_string(part);
  return text;
}

// The last part one higher: "2.3" -> "2.4", "2.9" -> "2.10", "3" -> "4".
inline std::string NextVersion(std::string_view version) {
  auto parts = VersionParts(version);
  ++parts.back();
  return JoinVersion(parts);
}

// The last part that is not 0 one lower, the zeros after it kept:
// "2.3" -> "2.2", "2.10" -> "2.9", "3.0" -> "2.0". Nothing is older than an
// all-zero version; it comes back as it is.
inline std::string OlderVersion(std::string_view version) {
  auto parts = VersionParts(version);
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (*part != 0) {
      --*part;
      break;
    }
  }
  return JoinVersion(parts);
}

// What the windows' captions end in: "V" and the client's version.
inline std::wstring CaptionVersion() {
  const std::string_view version = kClientVersion;
  return L"V" + std::wstring(version.begin(), version.end());
}

}  // namespace norvak::test
