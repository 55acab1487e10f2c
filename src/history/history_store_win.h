#pragma once
// The account's history as the main window keeps it: the book in memory on
// the window's thread, and its file written by a worker of its own in the
// order the changes came, so neither a code's append nor a rewrite of
// 100 000 numbers ever holds the window. Loading runs on the worker too;
// changes made before it ends are kept and applied to what was read.
#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "history/history_book.h"
#include "history/history_file_win.h"

namespace norvak {

class HistoryStore {
 public:
  enum class State { Loading, Ready, Refused };

  // The window gets `loadedMessage` once the file is read; it then calls
  // TakeLoaded with the message's lParam.
  HistoryStore(std::wstring folder, std::string account, HWND window, UINT loadedMessage);
  // Writes what is queued, then ends the worker.
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  void StartLoading(std::int64_t keepSinceUnixSeconds);
  // After a load that found the file held by another program.
  void LoadAgain();
  // What the status line should say about the load; empty when all is well.
  std::string TakeLoaded(LPARAM loaded);
  // A load result that arrived after its store was gone.
  static void DiscardLoaded(LPARAM loaded);

  State CurrentState() const { return state_; }
  const HistoryBook& Book() const { return book_; }

  void Add(HistoryNumber number);
  void AddMessage(const std::string& id, HistoryMessage message);
  void End(const std::string& id, HistoryEnd end, std::int64_t atUnixSeconds);
  void Clear();
  // Retention: numbers taken before the time go, in memory and on disk.
  void PruneOlderThan(std::int64_t unixSeconds);

  // Waits until the worker has written everything queued (tests, benches).
  void WaitUntilWritten();

 private:
  using Change = std::function<bool(HistoryBook&)>;
  void Apply(Change change, std::string line);
  // Appends the change line, or rewrites the file when it is empty or an
  // earlier write failed.
  void QueueWrite(std::string line);
  void QueueRewrite();
  void Queue(std::function<void()> job);
  void Work();

  HistoryFile file_;  // used on the worker only
  HWND window_;
  UINT loadedMessage_;
  State state_ = State::Loading;
  HistoryBook book_;
  std::vector<Change> pending_;  // changes made while loading
  std::int64_t keepSince_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  bool rewriteNeeded_ = false;  // set by the worker after a failed append
  std::thread worker_;
};

// Texts of the status line about the history.
inline constexpr std::string_view kHistoryBusyStatus = "号码历史正被其他程序占用,稍后自动重试";
inline constexpr std::string_view kHistoryNewerStatus = "号码历史由更新版本的客户端写入,本窗口不记录历史";
inline constexpr std::string_view kHistoryDamagedStatus = "号码历史无法读取,已另存备份,重新开始记录";
inline constexpr std::string_view kHistoryUnavailableStatus = "号码历史无法保存";

}  // namespace norvak
