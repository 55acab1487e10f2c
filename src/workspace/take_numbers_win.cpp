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
  if (IsChecked("选择框1")) SetClipboardText(Handle(), answer.mobiles);
  for (std::string_view number : SplitText(answer.mobiles, "-")) {
    AddNumberRow(request.typeCode, request.projectId, number);
  }
}

void MainWindow::AddNumberRow(std::string_view typeCode, std::string_view projectId, std::string_view number) {
  NumberRow row = NewNumberRow(typeCode, projectId, number, NewRowKey());
  shared_->rows.InsertTop(row);
  numberList_.InsertRow(0, std::vector<std::string>(row.begin(), row.end()));
  FitNumberList();
  ShowListOrNews();
}

}  // namespace norvak
