#pragma once
// The log file on disk: lines from every thread go through a bounded queue
// to one writer thread, which appends them to logs\client.log and moves the
// file aside at 1 MiB, keeping three old ones. A file that cannot be opened
// or written costs its lines and nothing else.
#include <windows.h>

#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "diagnostics/client_log.h"
#include "diagnostics/log_queue.h"

namespace norvak {

// "<data folder>\logs": beside the journal and the history.
std::wstring LogFolderIn(const std::wstring& dataFolder);
// "<log folder>\client.log".
std::wstring LogFilePathIn(const std::wstring& logFolder);

class LogWriter : public LogSink {
 public:
  explicit LogWriter(std::wstring logFolder);
  // Writes what is queued, then ends the thread.
  ~LogWriter() override;
  LogWriter(const LogWriter&) = delete;
  LogWriter& operator=(const LogWriter&) = delete;

  void Write(std::string_view area, std::string_view text) override;

  // For a process that is about to die: the queued lines (if the queue can
  // be had without waiting) and this one, appended through a handle of its
  // own and flushed before it returns. Uses no other thread.
  void WriteNowAndFlush(std::string_view area, std::string_view text);

  const std::wstring& Folder() const { return folder_; }

 private:
  void Run();

  std::wstring folder_;
  std::wstring path_;
  LogQueue queue_;
  // Held while lines are on their way from the queue to the file, so that
  // the crash path writes after them, not between.
  std::timed_mutex writing_;
  std::thread thread_;
};

}  // namespace norvak
