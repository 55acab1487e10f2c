// The take button and the rows it adds.
#include "api/number_endpoints.h"
#include "ui/clipboard_win.h"
#include "web/text_util.h"
#include "workspace/code_candidates.h"
#include "workspace/main_window_win.h"
#include "workspace/take_request.h"

namespace norvak {

void MainWindow::TakeNumbers() {
  TakeChoices choices;
  choices.chosenProjectItem = ItemText("组合框1", Selection("组合框1"));
  choices.countText = Text("编辑框2");
  choices.specificNumber = Text("编辑框4");
  choices.carrierPosition = Selection("组合框2");
  choices.areaPosition = Selection("组合框4");
  choices.areaItemText = ItemText("组合框4", choices.areaPosition);
  choices.dealerPosition = Selection("组合框3");
  choices.dealerItemText = ItemText("组合框3", choices.dealerPosition);

  ApiContext api = Api();
  TakeRequest request;
  std::string problem = CheckTakeChoices(
      choices, [&](std::string_view projectId) { return shared_->TypeOf(projectId, api); }, request);
  if (!problem.empty()) {
    ShowStatus(problem);
    return;
  }
  NumberOrder order{request.projectId, request.carrier, request.size, request.area, request.dealer, request.mobile};
  NumberAnswer answer;
  bool taken = GetMobilenum(api, Account(), order, answer);
  if (!IsAlive()) return;
  if (!taken) {
    ShowStatus(answer.info);
    return;
  }
  // Empty parts ("a-", "a--b") are no numbers: a row without one would be
  // polled and released without "Mobile", which names every number.
  const std::vector<std::string_view> numbers = SplitNonEmpty(answer.mobiles, "-");
  if (numbers.empty()) {
    ShowStatus(kNoNumberStatus);
    return;
  }
  if (IsChecked("选择框1")) CopyToClipboard(JoinText(numbers, "-"));
  for (std::string_view number : numbers) AddNumberRow(request.typeCode, request.projectId, number);
}

bool MainWindow::CopyToClipboard(std::string_view text) {
  if (SetClipboardText(Handle(), text)) return true;
  // Said at once, so nobody pastes the previous number or code for this one.
  ShowStatus(kClipboardBusyStatus);
  return false;
}

void MainWindow::AddNumberRow(std::string_view typeCode, std::string_view projectId, std::string_view number) {
  // Answers find their row by key, so no two rows may share one.
  std::string rowKey = NewRowKey();
  while (shared_->rows.HasKey(rowKey)) rowKey = NewRowKey();
  NumberRow row = NewNumberRow(typeCode, projectId, number, rowKey);
  shared_->rows.InsertTop(row);
  takenAt_[rowKey] = Now();
  numberList_.InsertRow(0, std::vector<std::string>(row.begin(), row.end()));
  FitNumberList();
  ShowListOrNews();
}

}  // namespace norvak
