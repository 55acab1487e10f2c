#pragma once
// Program-wide state shared by the windows. Written on the user-interface
// thread before any worker exists; workers only read it afterwards.
#include <string>
#include <vector>

namespace norvak {

struct ProgramState {
  std::string latestVersion;                   // set when the platform names a newer version
  std::vector<std::string> downloadAddresses;  // where that version can be fetched
  std::string latestSha256;                    // its announced hash (hex), may be empty
  std::string latestSignature;                 // the release key's signature of both (hex)
  std::string currentAccount;                  // after a successful login
  std::string currentPassword;
  std::string webSiteAddress;                  // the platform's web site
};

}  // namespace norvak
