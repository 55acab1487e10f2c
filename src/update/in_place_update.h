#pragma once
// Where an update goes when the running program carries the name the zip and
// the installer give it: into that same file, so the Start-menu entry, a
// pinned taskbar button, a desktop shortcut and a firewall rule made for it
// keep naming the program. The new file is downloaded beside it, and the old
// one is renamed aside (a running program can be renamed, not replaced) and
// deleted once it has ended.
#include <functional>
#include <string>
#include <string_view>

namespace norvak {

inline constexpr std::string_view kInstalledProgramFileName = "NorvakClient.exe";

// Whether the file name of `programPath` is the installed one (Windows names
// compare without regard to ASCII case).
bool IsInstalledProgramPath(std::string_view programPath);

// `path` + `suffix`, or the first of path + suffix + "1", "2", ... that does
// not exist: a file left by an earlier update that could not be removed is
// never written over.
std::string FreeSiblingPath(std::string_view path, std::string_view suffix,
                            const std::function<bool(const std::string&)>& exists);

// The download beside the program: "NorvakClient.exe.new" (or .new1, ...).
inline std::string InPlaceDownloadPath(std::string_view programPath,
                                       const std::function<bool(const std::string&)>& exists) {
  return FreeSiblingPath(programPath, ".new", exists);
}

// The old program's name once the new one has its place: "NorvakClient.exe.old" (or .old1, ...).
inline std::string RetiredProgramPath(std::string_view programPath,
                                      const std::function<bool(const std::string&)>& exists) {
  return FreeSiblingPath(programPath, ".old", exists);
}

// Whether `fileName` is one FreeSiblingPath gives for `programName` and
// `suffix` ("NorvakClient.exe.new", "NorvakClient.exe.new3"), case aside.
bool IsUpdateLeftoverName(std::string_view fileName, std::string_view programName, std::string_view suffix);

// What follows the program's own name on a Windows command line, as the
// system splits it (a quoted name ends at the next quote, else at the first
// space or tab), without the blanks in between: the options the new program
// is started with are the ones this one was started with.
std::wstring ArgumentsAfterProgram(std::wstring_view commandLine);

}  // namespace norvak
