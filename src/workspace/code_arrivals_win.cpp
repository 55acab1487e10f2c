// Codes that arrive while the user looks elsewhere: collected per pass for
// the notification, and a click on it leads back to the row.
#include "workspace/main_window_win.h"

#include <commctrl.h>

#include "ui/popup_menu_win.h"

namespace norvak {

void MainWindow::NoteArrival(const NumberRow& rowBefore, const PollDelivery& delivery) {
  ArrivedCode arrival;
  arrival.rowKey = delivery.rowKey;
  // The project the code came for: a continuation rewrites the row's project.
  const std::string& projectId = rowBefore[kProjectColumn];
  arrival.projectName = shared_->catalogue.NameOf(projectId).value_or(projectId);
  arrival.number = rowBefore[kNumberColumn];
  for (const auto& [column, text] : delivery.writes) {
    if (column == kCodeColumn) arrival.codeText = text;
  }
  arrival.voice = delivery.arrival == CodeArrival::Voice;
  passArrivals_.push_back(arrival);
  codeAlert_.Arrived(std::move(arrival));
}

void MainWindow::SayArrivals() {
  const std::vector<ArrivedCode> arrivals = std::exchange(passArrivals_, {});
  // Said once a pass on the status line, where a screen reader hears it; a
  // cut-off link or rows not on disk are the more urgent news and stay.
  if (!arrivals.empty() && !linkNotice_ && !journalBehind_) ShowStatus(ArrivalStatusFor(arrivals));
}

void MainWindow::ActOnTrayClick(const TrayClick& click) {
  if (click.openMenu) {
    ShowTrayMenu();
    return;
  }
  if (click.bringToFront) BringToFront();
  if (!click.notice) return;
  // The row may have moved or gone since the notification was shown.
  if (std::optional<int> position = shared_->rows.PositionOf(click.notice->rowKey)) {
    Focus("超级列表框_模式");
    numberList_.DeselectAll();
    numberList_.SelectRow(*position);
    ListView_EnsureVisible(numberList_.Handle(), *position, FALSE);
  }
  CopyCode(click.notice->rowKey, click.notice->copyText);
}

void MainWindow::ShowTrayMenu() {
  PopupMenu menu;
  menu.AddItem(kTrayShowCommand, "显示主窗口");
  menu.AddItem(kTrayCopyLatestCommand, "复制最新验证码");
  menu.AddItem(kTrayHistoryCommand, "号码历史");
  menu.AddItem(kTraySettingsCommand, std::string(kCopySettingsTitle));
  menu.AddItem(kTrayLogFolderCommand, "打开日志文件夹", !services_.logFolder.empty());
  POINT cursor{};
  GetCursorPos(&cursor);
  // The menu closes when the user clicks elsewhere only if its owner is in front.
  SetForegroundWindow(Handle());
  RunTrayCommand(menu.Show(Handle(), cursor));
}

void MainWindow::RunTrayCommand(UINT command) {
  switch (command) {
    case kTrayShowCommand: BringToFront(); break;
    case kTrayHistoryCommand: OpenHistoryWindow(); break;
    case kTrayCopyLatestCommand: CopyLatestCode(); break;
    case kTraySettingsCommand: OpenCopySettings(); break;
    case kTrayLogFolderCommand:
      if (!services_.logFolder.empty() && services_.openFolder) services_.openFolder(services_.logFolder);
      break;
    default: break;
  }
}

void MainWindow::BringToFront() {
  if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
  if (!IsWindowVisible(Handle())) ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
}

}  // namespace norvak
