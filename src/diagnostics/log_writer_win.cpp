#include "diagnostics/log_writer_win.h"

#include <chrono>
#include <memory>
#include <utility>

#include "account/user_data_folder_win.h"
#include "diagnostics/log_line.h"
#include "diagnostics/log_rotation.h"
#include "update/unique_handle_win.h"

namespace norvak {
namespace {

// Enough for a burst of calls while the disk is slow; a queue this long
// means something is wrong with the disk, not that the log needs more.
constexpr std::size_t kQueuedLines = 2000;

LogTime LocalNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return LogTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

class LogFile {
 public:
  // Appending only, so that a second handle (the crash path) and this one
  // never write over each other; others may read, rename and delete it.
  explicit LogFile(const std::wstring& path)
      : handle_(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {
    LARGE_INTEGER size{};
    if (IsOpen() && GetFileSizeEx(handle_.Get(), &size)) bytes_ = static_cast<std::uint64_t>(size.QuadPart);
  }

  bool IsOpen() const { return static_cast<bool>(handle_); }
  std::uint64_t Bytes() const { return bytes_; }

  bool Append(std::string_view line) {
    DWORD written = 0;
    if (!WriteFile(handle_.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) ||
        written != line.size()) {
      return false;
    }
    bytes_ += written;
    return true;
  }
  void Flush() { FlushFileBuffers(handle_.Get()); }

 private:
  FileHandle handle_;
  std::uint64_t bytes_ = 0;
};

std::wstring NumberedPath(const std::wstring& path, int number) {
  return number == 0 ? path : path + L"." + std::to_wstring(number);
}

void Rotate(const std::wstring& path) {
  for (const LogMove& move : LogRotationMoves()) {
    MoveFileExW(NumberedPath(path, move.from).c_str(), NumberedPath(path, move.to).c_str(),
                MOVEFILE_REPLACE_EXISTING);
  }
}

// The data folder may not exist yet on a first start: one level above too.
bool MakeLogFolder(const std::wstring& folder) {
  if (folder.empty()) return false;
  const std::size_t slash = folder.find_last_of(L"\\/");
  if (slash != std::wstring::npos && slash > 0) MakeFolder(folder.substr(0, slash));
  return MakeFolder(folder);
}

std::string DroppedLine(std::size_t dropped) {
  return FormatLogLine(LocalNow(), "log", std::to_string(dropped) + " lines dropped: the writer fell behind");
}

}  // namespace

std::wstring LogFolderIn(const std::wstring& dataFolder) {
  return dataFolder.empty() ? std::wstring() : dataFolder + L"\\logs";
}

std::wstring LogFilePathIn(const std::wstring& logFolder) { return logFolder + L"\\client.log"; }

LogWriter::LogWriter(std::wstring logFolder)
    : folder_(std::move(logFolder)), path_(LogFilePathIn(folder_)), queue_(kQueuedLines), thread_([this] { Run(); }) {}

LogWriter::~LogWriter() {
  queue_.Close();
  thread_.join();
}

void LogWriter::Write(std::string_view area, std::string_view text) {
  queue_.Push(FormatLogLine(LocalNow(), area, text));
}

// The file is opened for each batch and closed after it: a batch is rare
// (a call, a step), and a closed file can be moved aside, read or deleted
// by anyone at any time.
void LogWriter::Run() {
  LogQueue::Batch batch;
  while (queue_.WaitForLines()) {
    std::lock_guard writing(writing_);
    queue_.TakeAll(batch);
    if (!MakeLogFolder(folder_)) continue;
    auto file = std::make_unique<LogFile>(path_);
    if (batch.dropped > 0) batch.lines.insert(batch.lines.begin(), DroppedLine(batch.dropped));
    for (const std::string& line : batch.lines) {
      if (file->IsOpen() && LogNeedsRotation(file->Bytes(), line.size())) {
        file.reset();
        Rotate(path_);
        file = std::make_unique<LogFile>(path_);
      }
      // A log that cannot be written is skipped, line by line.
      if (file->IsOpen()) file->Append(line);
    }
  }
}

void LogWriter::WriteNowAndFlush(std::string_view area, std::string_view text) {
  // The writer thread may be stuck, or be the thread that crashed: it gets a
  // moment to finish its lines, no more.
  std::unique_lock writing(writing_, std::chrono::milliseconds(500));
  if (!MakeLogFolder(folder_)) return;
  LogFile file(path_);
  if (!file.IsOpen()) return;
  LogQueue::Batch batch;
  if (queue_.TryTakeAll(batch)) {
    for (const std::string& line : batch.lines) file.Append(line);
  }
  file.Append(FormatLogLine(LocalNow(), area, text));
  file.Flush();
}

}  // namespace norvak
