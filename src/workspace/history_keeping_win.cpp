// The workspace feeds the account's history: every number that enters the
// list, every message it receives and how it ends; and shows, beside the
// take button, how the current choice has delivered lately.
#include <algorithm>
#include <chrono>

#include "diagnostics/client_log.h"
#include "history/history_stats.h"
#include "history/history_time.h"
#include "workspace/code_guess.h"
#include "workspace/main_window_win.h"
#include "workspace/row_poll.h"
#include "workspace/take_request.h"

namespace norvak {

namespace {

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

constexpr int kDeliveryDays = 7;

constexpr UINT_PTR kHistoryRetryTimer = 6;

}  // namespace

void MainWindow::OpenHistory() {
  if (services_.historyFolder.empty()) return;
  history_ = std::make_unique<HistoryStore>(services_.historyFolder, services_.account, Handle(),
                                            kHistoryLoadedMessage);
  historyRetryMilliseconds_ = static_cast<UINT>(services_.journalFirstRetry.count());
  const int days = services_.historyDays;
  history_->StartLoading(days > 0 ? UnixNow() - days * kSecondsPerDay : 0);
}

void MainWindow::OnHistoryLoaded(LPARAM loaded) {
  if (!history_) {
    HistoryStore::DiscardLoaded(loaded);
    return;
  }
  const std::string problem = history_->TakeLoaded(loaded);
  if (!problem.empty()) {
    LogEvent("history", problem);
    ShowStatus(problem);
  }
  if (history_->CurrentState() == HistoryStore::State::Loading) {
    // Held by another program: asked again, waiting longer each time up to a minute.
    StartTimer(kHistoryRetryTimer, historyRetryMilliseconds_, [this] {
      StopTimer(kHistoryRetryTimer);
      if (history_) history_->LoadAgain();
    });
    historyRetryMilliseconds_ = std::min<UINT>(historyRetryMilliseconds_ * 2, 60000);
    return;
  }
  UpdateDeliveryLine();
  if (historyWindow_) historyWindow_->BookChanged();
}

void MainWindow::CloseHistory() {
  // The window shows the book: it goes first. Its object stays to the end
  // of this one, as a handler of it may still be on the stack.
  if (historyWindow_) historyWindow_->Destroy();
  // Writes what is queued before the window's end.
  history_.reset();
}

std::string MainWindow::HistoryIdOf(const NumberRow& cells) const {
  const auto taken = takenAt_.find(cells[kKeyColumn]);
  if (taken == takenAt_.end()) return {};
  return HistoryNumberId(cells[kKeyColumn], taken->second.unixSeconds);
}

void MainWindow::NoteTaken(const NumberRow& cells, const TakeOrigin& origin) {
  if (!history_) return;
  HistoryNumber number;
  number.id = HistoryIdOf(cells);
  if (number.id.empty() || history_->Book().Find(number.id)) return;
  number.takenAtUnixSeconds = takenAt_[cells[kKeyColumn]].unixSeconds;
  number.typeCode = std::string(TypeCodeOf(cells[kTypeColumn]));
  number.projectId = cells[kProjectColumn];
  number.projectName = origin.projectName;
  number.filters = origin.filters;
  number.price = origin.price;
  number.number = cells[kNumberColumn];
  history_->Add(std::move(number));
  UpdateDeliveryLine();
  if (historyWindow_) historyWindow_->BookChanged();
}

void MainWindow::NoteMessage(const NumberRow& after, CodeArrival arrival) {
  if (!history_ || arrival == CodeArrival::None) return;
  HistoryMessage message;
  message.atUnixSeconds = UnixNow();
  message.voice = arrival == CodeArrival::Voice;
  message.text = after[kCodeColumn];
  if (message.text.empty() && message.voice) message.text = after[kVoiceColumn];
  message.bestCode = BestCodeGuess(after[kCodeColumn]).value_or("");
  history_->AddMessage(HistoryIdOf(after), std::move(message));
  UpdateDeliveryLine();
  if (historyWindow_) historyWindow_->BookChanged();
}

void MainWindow::NoteEnded(const NumberRow& cells, HistoryEnd end) {
  if (!history_) return;
  history_->End(HistoryIdOf(cells), end, UnixNow());
  if (historyWindow_) historyWindow_->BookChanged();
}

void MainWindow::NoteStatusChange(const NumberRow& before, const NumberRow& after) {
  if (!IsFinishedStatus(before[kStatusColumn]) && IsFinishedStatus(after[kStatusColumn])) {
    NoteEnded(after, HistoryEnd::Finished);
  }
}

std::string MainWindow::DeliveryLineShown() const { return deliveryLine_; }

void MainWindow::UpdateDeliveryLine() {
  std::string line;
  const std::string projectId = ProjectIdOf(ItemText("组合框1", Selection("组合框1")));
  if (history_ && history_->CurrentState() != HistoryStore::State::Loading && !projectId.empty()) {
    const DeliveryStats stats =
        DeliveryFor(history_->Book(), UnixNow(), kDeliveryDays, projectId, CurrentFilters());
    line = DeliveryLine(stats);
  }
  if (line == deliveryLine_) return;
  deliveryLine_ = line;
  SetText("透明标签4", line);
}

HistoryFilters MainWindow::CurrentFilters() const {
  // As the take request sends them: a specific number stands alone.
  HistoryFilters filters;
  filters.specificNumber = Text("编辑框4");
  if (!filters.specificNumber.empty()) return filters;
  const int carrier = Selection("组合框2");
  if (carrier > 0) filters.carrier = std::to_string(carrier);
  const int area = Selection("组合框4");
  if (area > 0) filters.area = AreaValueOf(ItemText("组合框4", area));
  const int dealer = Selection("组合框3");
  if (dealer > 1) filters.dealer = ItemText("组合框3", dealer);
  return filters;
}

void MainWindow::OpenHistoryWindow() {
  if (!history_ || !IsAlive()) {
    LogEvent("history", kHistoryUnavailableStatus);
    ShowStatus(kHistoryUnavailableStatus);
    return;
  }
  if (!historyWindow_) {
    HistoryWindowServices services;
    services.book = &history_->Book();
    services.clearHistory = [this] {
      if (!history_) return;
      history_->Clear();
      UpdateDeliveryLine();
      if (historyWindow_) historyWindow_->BookChanged();
    };
    services.retentionDays = services_.historyDays;
    services.retentionChanged = [this](int days) { ChangeHistoryRetention(days); };
    services.applySkin = services_.applySkin;
    services.icon = services_.icon;
    services.chooseExportFile = services_.chooseHistoryExportFile;
    services.textScale = services_.textScale;
    historyWindow_ = std::make_unique<HistoryWindow>(std::move(services));
  }
  historyWindow_->Open();
}

void MainWindow::ChangeHistoryRetention(int days) {
  services_.historyDays = days;
  services_.settings.Write(kHistoryDaysKey, std::to_string(days));
  if (history_ && days > 0) history_->PruneOlderThan(UnixNow() - days * kSecondsPerDay);
  UpdateDeliveryLine();
  if (historyWindow_) historyWindow_->BookChanged();
}

}  // namespace norvak
