#pragma once
// The client's options: --api-origin=URL, --web-site=URL,
// --settings-file=PATH, --data-folder=PATH, each optional. Tests may also
// pass --crash-for-test=FAULT, which is an unknown option unless the
// caller allows it (the environment variable kTestCrashVariable is "1").
#include <string>
#include <vector>

namespace norvak {

struct CommandLineOptions {
  std::string apiOrigin;     // empty: the built-in origin
  std::string webSite;       // empty: the built-in web-site address
  std::string settingsFile;  // empty: the per-user settings file
  std::string dataFolder;    // empty: the user's application-data folder
  std::string testCrash;     // non-empty: the fault to die of, right after start
  std::string error;         // non-empty: what is wrong, for a message box
};

// Arguments without the program name, UTF-8.
CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments, bool testCrashAllowed = false);

inline constexpr const char* kTestCrashVariable = "NORVAK_ALLOW_TEST_CRASH";

inline constexpr const char* kDefaultWebSite = "http://www.norvak.example";

}  // namespace norvak
