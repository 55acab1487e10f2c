#pragma once
// What is left behind when the process dies of a fault: a small minidump
// (threads, stacks, modules; no heap) in the log folder, a line in the log,
// flushed before the process ends, and a mark that makes the next start say
// so once. Faults of the C++ runtime (a failed new, std::terminate from an
// uncaught exception or a pure call, an invalid CRT parameter, abort) take
// the same road.
#include <string>
#include <string_view>

namespace norvak {

class LogWriter;

// The mark's file in the log folder; it names the dump of the last crash.
inline constexpr wchar_t kCrashMarkFileName[] = L"last-crash.txt";

// From here on every fault of the process is reported into `logFolder`;
// `log` (may be null) gets the line. Both must live to the end of the process.
void InstallCrashReporting(const std::wstring& logFolder, LogWriter* log);

// The log is about to end: a later fault is reported without a line.
void DetachCrashLog();

// Test-only: dies of the fault named ("access-violation",
// "uncaught-exception", "failed-new", "abort", "stack-overflow"); false when
// the name is none of these.
bool CrashForTest(std::string_view fault);

}  // namespace norvak
