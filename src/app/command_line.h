#pragma once
// The client's options: --api-origin=URL, --web-site=URL,
// --settings-file=PATH, each optional.
#include <string>
#include <vector>

namespace norvak {

struct CommandLineOptions {
  std::string apiOrigin;     // empty: the built-in origin
  std::string webSite;       // empty: the built-in web-site address
  std::string settingsFile;  // empty: the system directory's file
  std::string error;         // non-empty: what is wrong, for a message box
};

// Arguments without the program name, UTF-8.
CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments);

inline constexpr const char* kDefaultWebSite = "http://www.norvak.example";

}  // namespace norvak
