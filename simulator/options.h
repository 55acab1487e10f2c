#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/client_version.h"

namespace norvak::sim {

struct Options {
  std::uint16_t port = 0;
  std::uint64_t seed = 1;
  int codeDelayMs = 3000;
  std::string version = kClientVersion;  // the client of these sources: no update
  std::string updateFile;  // served under /files/ and announced by GetOnVersion
  std::string dataPath;    // the world; empty: the data file beside the sources
  bool exitWithParent = false;
};

// Parses the command line (without the program name). Empty with a reason in
// `error` on an unknown option or a bad value.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);

std::string UsageText();

}  // namespace norvak::sim
