// The workspace's rows kept on disk for the next run of the same account:
// offered back at the start, rewritten as they change.
#include <algorithm>
#include <chrono>

#include "ui/message_box_win.h"
#include "workspace/code_candidates.h"
#include "workspace/main_window_win.h"

namespace norvak {

namespace {

constexpr UINT_PTR kJournalTimer = 3;
constexpr UINT kJournalCoalesceMilliseconds = 1000;

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::string RestorePrompt(int waitingRows) {
  return "上次退出时还有" + std::to_string(waitingRows) + "个号码在等待验证码，是否恢复？";
}

void MainWindow::OpenJournal() {
  if (services_.journalFolder.empty()) return;
  journal_.emplace(services_.journalFolder, services_.account);
  switch (journal_->Acquire()) {
    case RowJournalFile::Claim::Held: break;
    case RowJournalFile::Claim::HeldElsewhere:
      // The other client's rows are its own: this one neither restores nor
      // overwrites them.
      journal_.reset();
      ShowStatus(kJournalHeldStatus);
      return;
    case RowJournalFile::Claim::NoFolder:
      journal_.reset();
      journalFailureSaid_ = true;
      ShowStatus(kJournalUnwritableStatus);
      return;
  }
  RowJournal last;
  switch (journal_->Read(last)) {
    case RowJournalFile::ReadResult::None: break;
    case RowJournalFile::ReadResult::Unreadable:
      // Said once: the next start finds no file to complain about.
      journal_->Remove();
      ShowStatus(kJournalUnreadableStatus);
      break;
    case RowJournalFile::ReadResult::Read:
      if (UnfinishedRowCount(last.rows) > 0) {
        journalOffered_ = std::move(last.rows);
        journalState_ = JournalState::AwaitingAnswer;
        // Asked once the window is on the screen, over it.
        PostMessageW(Handle(), kOfferRestoreMessage, 0, 0);
        return;
      }
      journal_->Remove();
      break;
  }
  journalState_ = JournalState::Keeping;
  if (shared_->rows.Count() > 0) SaveJournalNow();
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

void MainWindow::RestoreRows(const std::vector<JournalRow>& rows) {
  const auto steadyNow = Now();
  const std::int64_t unixNow = UnixNow();
  for (JournalRow row : rows) {
    // Below any row taken meanwhile; a key taken meanwhile gets a new one.
    std::string& key = row.cells[kKeyColumn];
    while (shared_->rows.HasKey(key)) key = NewRowKey();
    const std::int64_t waited = std::max<std::int64_t>(0, unixNow - row.takenAtUnixSeconds);
    takenAt_[key] = TakenTime{steadyNow - std::chrono::seconds(waited), row.takenAtUnixSeconds};
    shared_->rows.InsertBottom(row.cells);
    numberList_.InsertRow(numberList_.RowCount(), std::vector<std::string>(row.cells.begin(), row.cells.end()));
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
    return;
  }
  // The workspace goes on without it; the user hears of it once.
  if (!journalFailureSaid_) {
    journalFailureSaid_ = true;
    ShowStatus(kJournalUnwritableStatus);
  }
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
