// The workspace's rows kept on disk for the next run of the same account:
// offered back at the start, rewritten as they change. Nothing paid for is
// given up on a guess: a journal that cannot be opened now is tried again,
// a failed write is retried until it succeeds, and a journal another client
// holds is taken over when that client is gone.
#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "diagnostics/client_log.h"
#include "ui/message_box_win.h"
#include "workspace/code_candidates.h"
#include "workspace/main_window_win.h"

namespace norvak {

namespace {

constexpr UINT_PTR kJournalTimer = 3;
constexpr UINT_PTR kJournalRetryTimer = 5;
constexpr UINT kJournalCoalesceMilliseconds = 1000;
constexpr std::chrono::milliseconds kLongestJournalRetry{60000};

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A journal problem the status line tells the user is kept in the log too.
std::string_view Logged(std::string_view status) {
  LogEvent("journal", status);
  return status;
}

}  // namespace

std::string RestorePrompt(int waitingRows) {
  return "上次退出时还有" + std::to_string(waitingRows) + "个号码在等待验证码，是否恢复？";
}

std::string JournalTakenOverStatus(int mergedRows) {
  if (mergedRows == 0) return "另一个客户端已关闭,本窗口接管了号码记录";
  return "另一个客户端已关闭,本窗口接管了号码记录并合并了" + std::to_string(mergedRows) + "个号码";
}

void MainWindow::OpenJournal() {
  if (services_.journalFolder.empty()) return;
  journal_.emplace(services_.journalFolder, services_.account, services_.legacyJournalFolder);
  journalRetryDelay_ = services_.journalFirstRetry;
  TryOpenJournal();
}

void MainWindow::TryOpenJournal() {
  if (!journal_) return;
  switch (journal_->Acquire()) {
    case RowJournalFile::Claim::Held: break;
    case RowJournalFile::Claim::HeldElsewhere:
      // The other client's rows are its own: this one neither restores nor
      // overwrites them until that client is gone.
      journalState_ = JournalState::WaitingForLock;
      ShowStatus(Logged(kJournalHeldStatus));
      ScheduleJournalRetry(services_.journalLockRetry);
      return;
    case RowJournalFile::Claim::Busy:
      journalState_ = JournalState::WaitingToRead;
      ShowStatus(Logged(kJournalBusyStatus));
      ScheduleJournalRetry(NextJournalRetryDelay());
      return;
    case RowJournalFile::Claim::NoFolder:
      journal_.reset();
      journalState_ = JournalState::Off;
      ShowStatus(Logged(kJournalUnwritableStatus));
      return;
  }
  const bool takingOver = journalState_ == JournalState::WaitingForLock;
  RowJournal last;
  switch (journal_->Read(last)) {
    case RowJournalFile::ReadResult::None: break;
    case RowJournalFile::ReadResult::Busy:
      // Not proof of anything: the file is tried again, and nothing is
      // written over it meanwhile. The lock stays ours.
      journalState_ = JournalState::WaitingToRead;
      ShowStatus(Logged(kJournalBusyStatus));
      ScheduleJournalRetry(NextJournalRetryDelay());
      return;
    case RowJournalFile::ReadResult::Newer:
      journalState_ = JournalState::Refused;
      ShowStatus(Logged(kJournalNewerStatus));
      return;
    case RowJournalFile::ReadResult::Unreadable:
      // Said once: the next start finds no file to complain about.
      ShowStatus(Logged(kJournalUnreadableStatus));
      break;
    case RowJournalFile::ReadResult::Read:
      if (takingOver) {
        journalState_ = JournalState::Keeping;
        const int merged = MergeJournalRows(last.rows);
        ShowStatus(Logged(JournalTakenOverStatus(merged)));
        SaveJournalNow();
        return;
      }
      if (UnfinishedRowCount(last.rows) > 0) {
        journalOffered_ = std::move(last.rows);
        journalState_ = JournalState::AwaitingAnswer;
        // Asked once the window is on the screen, over it.
        PostMessageW(Handle(), kOfferRestoreMessage, 0, 0);
        return;
      }
      break;
  }
  if (takingOver) ShowStatus(Logged(JournalTakenOverStatus(0)));
  journalState_ = JournalState::Keeping;
  // What was read is finished with, or was never ours: the journal now
  // holds the list as it is.
  SaveJournalNow();
}

std::chrono::milliseconds MainWindow::NextJournalRetryDelay() {
  const std::chrono::milliseconds delay = journalRetryDelay_;
  journalRetryDelay_ = std::min(journalRetryDelay_ * 2, kLongestJournalRetry);
  return delay;
}

void MainWindow::ScheduleJournalRetry(std::chrono::milliseconds delay) {
  StartTimer(kJournalRetryTimer, static_cast<UINT>(delay.count()), [this] {
    StopTimer(kJournalRetryTimer);
    switch (journalState_) {
      case JournalState::WaitingForLock:
      case JournalState::WaitingToRead: TryOpenJournal(); break;
      case JournalState::Keeping:
        if (journalBehind_) SaveJournalNow();
        break;
      default: break;
    }
  });
}

void MainWindow::OfferRestore() {
  if (journalState_ != JournalState::AwaitingAnswer) return;
  std::vector<JournalRow> offered = std::move(journalOffered_);
  journalOffered_.clear();
  const int answer =
      ShowMessageBox(Handle(), RestorePrompt(UnfinishedRowCount(offered)), "提示", MB_YESNO | MB_ICONQUESTION);
  if (!IsAlive()) return;
  journalState_ = JournalState::Keeping;
  // Only a plain No gives the numbers up: a box that could not be shown
  // restores them, as nothing paid for may be dropped unasked.
  if (answer != IDNO) RestoreRows(offered);
  // No: the journal keeps only what is in the list now, nothing when it is empty.
  SaveJournalNow();
}

int MainWindow::MergeJournalRows(const std::vector<JournalRow>& rows) {
  // The same row in both lists (same key and number) is this client's own.
  std::vector<JournalRow> missing;
  for (const JournalRow& row : rows) {
    const std::optional<NumberRow> same = shared_->rows.RowByKey(row.cells[kKeyColumn]);
    if (!same || (*same)[kNumberColumn] != row.cells[kNumberColumn]) missing.push_back(row);
  }
  RestoreRows(missing);
  return static_cast<int>(missing.size());
}

void MainWindow::RestoreRows(const std::vector<JournalRow>& rows) {
  if (rows.empty()) return;
  const auto steadyNow = Now();
  const std::int64_t unixNow = UnixNow();
  for (JournalRow row : rows) {
    // Below any row taken meanwhile; a key taken meanwhile gets a new one.
    std::string& key = row.cells[kKeyColumn];
    while (shared_->rows.HasKey(key)) key = NewRowKey();
    // Both times lie between 1970 and 9999 (checked when read): no overflow.
    const std::int64_t waited = std::clamp<std::int64_t>(unixNow - row.takenAtUnixSeconds, 0, kLatestJournalTime);
    takenAt_[key] = TakenTime{steadyNow - std::chrono::seconds(waited), row.takenAtUnixSeconds};
    shared_->rows.InsertBottom(row.cells);
    numberList_.InsertRow(numberList_.RowCount());
    // Known to the history already, unless it was lost with the last run.
    NoteTaken(row.cells, TakeOrigin{});
  }
  FitNumberList();
  ShowListOrNews();
}

void MainWindow::SaveJournalNow() {
  journalDirty_ = true;
  if (journalState_ != JournalState::Keeping) return;
  std::vector<JournalRow> rows;
  for (NumberRow& cells : shared_->rows.Rows()) {
    const auto taken = takenAt_.find(cells[kKeyColumn]);
    const std::int64_t unixSeconds = taken != takenAt_.end() ? taken->second.unixSeconds : UnixNow();
    rows.push_back(JournalRow{std::move(cells), unixSeconds});
  }
  if (journal_->Write(rows)) {
    journalDirty_ = false;
    if (journalBehind_) {
      journalBehind_ = false;
      journalRetryDelay_ = services_.journalFirstRetry;
      StopTimer(kJournalRetryTimer);
      ShowStatus(Logged(kJournalSavedAgainStatus));
    }
    return;
  }
  // The rows stay in the list, paid for; the write is tried again until it
  // succeeds, and the status line says so while the journal is behind.
  ShowStatus(Logged(kJournalUnwritableStatus));
  if (!journalBehind_) {
    journalBehind_ = true;
    journalRetryDelay_ = services_.journalFirstRetry;
  }
  ScheduleJournalRetry(NextJournalRetryDelay());
}

void MainWindow::SaveJournalSoon() {
  journalDirty_ = true;
  if (journalState_ != JournalState::Keeping || journalTimerRunning_) return;
  journalTimerRunning_ = true;
  StartTimer(kJournalTimer, kJournalCoalesceMilliseconds, [this] {
    StopTimer(kJournalTimer);
    journalTimerRunning_ = false;
    if (journalDirty_) SaveJournalNow();
  });
}

void MainWindow::CloseJournal() {
  if (journalState_ == JournalState::Keeping && journalDirty_) SaveJournalNow();
  journalState_ = JournalState::Off;
  journalTimerRunning_ = false;
  // The lock goes with the window, so the account's next window may keep it.
  if (journal_) journal_->Release();
  journal_.reset();
}

}  // namespace norvak
