#pragma once
// The batch script that removes the old program file once the program has
// ended: it retries the deletion about once a second while the file is
// still locked, gives up after a bounded number of tries (a read-only or
// still-running program must not keep a hidden cmd busy for ever), then
// deletes itself.
#include <string>
#include <string_view>

namespace norvak {

inline constexpr int kSelfDeleteTries = 60;

// Lines ending in CR LF, as UTF-8 (the caller writes them in the console
// code page, so every path must be representable there). Paths are quoted;
// "%" is doubled because cmd expands it even inside quotes. `pingPath` is
// the system's ping by its full path: a bare name would run a ping.exe or
// ping.bat planted in the current folder.
std::string SelfDeleteScriptText(std::string_view programPath, std::string_view scriptPath,
                                 std::string_view pingPath, int tries = kSelfDeleteTries);

}  // namespace norvak
