// release-version VERSION SOURCES-VERSION: exit 0 when VERSION may be
// released from sources that carry SOURCES-VERSION, else a line saying why
// and exit 2. The client's own rules decide, so a release can never carry a
// version its clients would refuse or fail to see as an update.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "update/update_target.h"
#include "update/version_order.h"

namespace {

// Windows keeps a file version as four 16-bit numbers (VERSIONINFO, the
// manifest's assembly identity).
bool FitsWindowsFileVersion(std::string_view version) {
  int parts = 0;
  for (std::size_t start = 0;;) {
    const std::size_t dot = version.find('.', start);
    std::string_view part = version.substr(start, dot == std::string_view::npos ? dot : dot - start);
    unsigned long value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size() || value > 65535 || ++parts > 4) return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: release-version VERSION SOURCES-VERSION\n";
    return 2;
  }
  const std::string version = argv[1];
  const std::string sources = argv[2];
  if (!norvak::IsPlainVersionText(version) || !norvak::IsDottedVersion(version)) {
    std::cerr << "\"" << version
              << "\" is not a version the client takes: dotted whole numbers such as 2.4 or 2.10.1, "
                 "at most 32 characters\n";
    return 2;
  }
  if (!FitsWindowsFileVersion(version)) {
    std::cerr << "\"" << version << "\" does not fit a Windows file version: at most four parts, each 0-65535\n";
    return 2;
  }
  if (!norvak::IsNewerVersion(version, sources)) {
    std::cerr << "\"" << version << "\" is not newer than the sources' version " << sources
              << ": clients of that version would not see it as an update\n";
    return 2;
  }
  return 0;
}
