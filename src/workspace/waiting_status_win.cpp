// The status line's "已等待 …" for the selected row while it waits for its
// code. The clock ticks only while such a row is selected: an idle window
// runs no timer for it.
#include "workspace/main_window_win.h"
#include "workspace/waiting_time.h"

namespace norvak {

namespace {

constexpr UINT_PTR kWaitingTimer = 2;
constexpr UINT kWaitingTickMilliseconds = 1000;

}  // namespace

std::chrono::steady_clock::time_point MainWindow::Now() const {
  return services_.clock ? services_.clock() : std::chrono::steady_clock::now();
}

void MainWindow::UpdateWaitingStatus() {
  const std::optional<NumberRow> row = shared_->rows.Row(numberList_.SelectedRow());
  const auto taken = row ? takenAt_.find((*row)[kKeyColumn]) : takenAt_.end();
  if (!row || taken == takenAt_.end() || !IsWaitingForCode(*row)) {
    StopWaitingClock();
    return;
  }
  waitingText_ = WaitingText(std::chrono::duration_cast<std::chrono::seconds>(Now() - taken->second.steady));
  // Written directly, not through ShowStatus: clearing first each second
  // would flicker. A cut-off link, or rows not on disk, are the more urgent news.
  if (!linkNotice_ && !journalBehind_) SetText("编辑框_提示", waitingText_);
  if (!waitingClockRunning_) {
    StartTimer(kWaitingTimer, kWaitingTickMilliseconds, [this] { UpdateWaitingStatus(); });
    waitingClockRunning_ = true;
  }
}

void MainWindow::StopWaitingClock() {
  if (!waitingClockRunning_) return;
  StopTimer(kWaitingTimer);
  waitingClockRunning_ = false;
  // A time that no longer runs would mislead; any other message stays.
  if (Text("编辑框_提示") == waitingText_) SetText("编辑框_提示", "");
}

}  // namespace norvak
