#pragma once
// The client's options: --api-origin=URL, --web-site=URL,
// --settings-file=PATH, --data-folder=PATH, each optional.
#include <string>
#include <vector>

namespace norvak {

struct CommandLineOptions {
  std::string apiOrigin;     // empty: the built-in origin
  std::string webSite;       // empty: the built-in web-site address
  std::string settingsFile;  // empty: the per-user settings file
  std::string dataFolder;    // empty: the user's application-data folder
  std::string error;         // non-empty: what is wrong, for a message box
};

// Arguments without the program name, UTF-8.
CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments);

inline constexpr const char* kDefaultWebSite = "http://www.norvak.example";

}  // namespace norvak
