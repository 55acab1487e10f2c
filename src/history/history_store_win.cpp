#include "history/history_store_win.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "history/history_format.h"

namespace norvak {
namespace {

struct LoadedHistory {
  HistoryFile::Outcome outcome;
  HistoryBook book;
  bool mustRewrite;
};


}  // namespace

HistoryStore::HistoryStore(std::wstring folder, std::string account, HWND window, UINT loadedMessage)
    : file_(std::move(folder), std::move(account)), window_(window), loadedMessage_(loadedMessage) {
  worker_ = std::thread([this] { Work(); });
}

HistoryStore::~HistoryStore() {
  bool rewrite = false;
  {
    std::lock_guard lock(mutex_);
    rewrite = rewriteNeeded_ && state_ == State::Ready;
  }
  // The last append failed: what it held goes to disk with a rewrite.
  if (rewrite) QueueRewrite();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void HistoryStore::Queue(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_all();
}

void HistoryStore::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and everything written
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

void HistoryStore::WaitUntilWritten() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void HistoryStore::StartLoading(std::int64_t keepSinceUnixSeconds) {
  keepSince_ = keepSinceUnixSeconds;
  LoadAgain();
}

void HistoryStore::LoadAgain() {
  Queue([this] {
    HistoryFile::Load load = file_.Read();
    auto* loaded = new LoadedHistory{load.outcome, std::move(load.book), load.mustRewrite};
    if (!PostMessageW(window_, loadedMessage_, 0, reinterpret_cast<LPARAM>(loaded))) delete loaded;
  });
}

void HistoryStore::DiscardLoaded(LPARAM lParam) { delete reinterpret_cast<LoadedHistory*>(lParam); }

std::string HistoryStore::TakeLoaded(LPARAM lParam) {
  std::unique_ptr<LoadedHistory> loaded(reinterpret_cast<LoadedHistory*>(lParam));
  std::string problem;
  bool rewrite = loaded->mustRewrite;
  switch (loaded->outcome) {
    case HistoryFile::Outcome::Loaded: book_ = std::move(loaded->book); break;
    case HistoryFile::Outcome::None:
      rewrite = true;  // appends need a file to go to
      break;
    case HistoryFile::Outcome::Damaged:
      problem = kHistoryDamagedStatus;
      rewrite = true;
      break;
    case HistoryFile::Outcome::Busy:
      // No proof of anything: the window asks again later (LoadAgain), and
      // changes wait in memory meanwhile.
      return std::string(kHistoryBusyStatus);
    case HistoryFile::Outcome::Newer:
    case HistoryFile::Outcome::NoKey:
      // The changes of this run stay in memory only; the file is not touched.
      state_ = State::Refused;
      for (Change& change : pending_) change(book_);
      pending_.clear();
      // A folder that cannot be used is the journal's to report: it says more.
      return loaded->outcome == HistoryFile::Outcome::Newer ? std::string(kHistoryNewerStatus) : std::string();
  }
  state_ = State::Ready;
  if (keepSince_ > 0 && book_.PruneOlderThan(keepSince_) > 0) rewrite = true;
  if (!pending_.empty()) rewrite = true;
  for (Change& change : pending_) change(book_);
  pending_.clear();
  if (rewrite) QueueRewrite();
  return problem;
}

void HistoryStore::QueueRewrite() {
  Queue([this, copy = std::make_shared<HistoryBook>(book_.Copy())] {
    if (!file_.Rewrite(*copy)) {
      std::lock_guard lock(mutex_);
      rewriteNeeded_ = true;
    }
  });
}

void HistoryStore::Apply(Change change, std::string line) {
  if (state_ == State::Loading) {
    pending_.push_back(std::move(change));
    return;
  }
  if (!change(book_) || state_ == State::Refused) return;
  QueueWrite(std::move(line));
}

void HistoryStore::QueueWrite(std::string line) {
  bool rewrite = false;
  {
    std::lock_guard lock(mutex_);
    rewrite = std::exchange(rewriteNeeded_, false);
  }
  if (rewrite || line.empty()) {
    QueueRewrite();
    return;
  }
  Queue([this, line = std::move(line)] {
    // A failed or torn append ends what the next read takes: the next
    // change rewrites the whole file instead.
    const bool appended = file_.Append(line);
    if (!appended || file_.NeedsCompaction()) {
      std::lock_guard lock(mutex_);
      rewriteNeeded_ = true;
    }
  });
}

void HistoryStore::Add(HistoryNumber number) {
  if (state_ == State::Loading) {
    pending_.push_back([number = std::move(number)](HistoryBook& book) mutable { return book.Add(std::move(number)); });
    return;
  }
  const std::string id = number.id;
  std::string line = EncodeHistoryAdd(number);
  if (!book_.Add(std::move(number)) || state_ == State::Refused) return;
  // Change lines add numbers in taken order only: one the book put below
  // the newest (the clock was set back) is written by a rewrite.
  if (book_.PositionOf(id) != std::size_t{0}) line.clear();
  QueueWrite(std::move(line));
}

void HistoryStore::AddMessage(const std::string& id, HistoryMessage message) {
  std::string line = EncodeHistoryMessage(id, message);
  Apply([id, message = std::move(message)](HistoryBook& book) { return book.AddMessage(id, message); },
        std::move(line));
}

void HistoryStore::End(const std::string& id, HistoryEnd end, std::int64_t atUnixSeconds) {
  Apply([id, end, atUnixSeconds](HistoryBook& book) { return book.End(id, end, atUnixSeconds); },
        EncodeHistoryEnd(id, end, atUnixSeconds));
}

void HistoryStore::Clear() {
  Apply([](HistoryBook& book) {
    book.Clear();
    return true;
  }, std::string());
}

void HistoryStore::PruneOlderThan(std::int64_t unixSeconds) {
  Apply([unixSeconds](HistoryBook& book) { return book.PruneOlderThan(unixSeconds) > 0; }, std::string());
}

}  // namespace norvak
