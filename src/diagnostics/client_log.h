#pragma once
// The program's log as every part of it sees it: LogEvent from any thread,
// at any time. Until a writer is installed (and in the native tests of the
// core) the lines go nowhere.
#include <string_view>

namespace norvak {

class LogSink {
 public:
  virtual ~LogSink() = default;
  // Called from any thread; must not wait for the disk.
  virtual void Write(std::string_view area, std::string_view text) = 0;
};

// Installs the sink (null: none). The sink outlives every call that reached
// it: a call still in LogEvent finishes before SetLogSink returns.
void SetLogSink(LogSink* sink);

// `area` names who speaks ("start", "api", "proxy", "update", "journal",
// "history", "message box", "crash"). Never pass a query, an account, a
// password or a code.
void LogEvent(std::string_view area, std::string_view text);

}  // namespace norvak
