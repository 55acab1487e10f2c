// The status line while the platform cannot be reached or asked to be left
// alone: what happened and how long until the next try, counting down once
// a second. The rows keep their texts meanwhile.
#include "workspace/main_window_win.h"

namespace norvak {

namespace {

constexpr UINT_PTR kLinkNoticeTimer = 4;
constexpr UINT kLinkNoticeTickMilliseconds = 1000;

}  // namespace

void MainWindow::ShowLinkNotice(const PaceStep& step) {
  if (step.kind == PaceKind::Usual) {
    ClearLinkNotice();
    return;
  }
  if (!linkNotice_) StartTimer(kLinkNoticeTimer, kLinkNoticeTickMilliseconds, [this] { TickLinkNotice(); });
  linkNotice_ = step;
  linkNoticeEnd_ = Now() + std::chrono::milliseconds(step.waitMilliseconds);
  TickLinkNotice();
}

void MainWindow::TickLinkNotice() {
  if (!linkNotice_) return;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(linkNoticeEnd_ - Now()).count();
  const int seconds = left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
  const std::string text = LinkNoticeText(*linkNotice_, seconds);
  if (text != Text("编辑框_提示")) SetText("编辑框_提示", text);
  linkNoticeText_ = text;
}

void MainWindow::ClearLinkNotice() {
  if (!linkNotice_) return;
  StopTimer(kLinkNoticeTimer);
  linkNotice_.reset();
  // Only the notice itself goes; a message written since stays.
  if (Text("编辑框_提示") == linkNoticeText_) SetText("编辑框_提示", "");
  linkNoticeText_.clear();
  if (waitingClockRunning_) UpdateWaitingStatus();
}

}  // namespace norvak
