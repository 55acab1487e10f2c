// The take button and the rows it adds.
#include <thread>

#include "api/api_context_win.h"
#include "api/number_endpoints.h"
#include "api/release_news_endpoints.h"
#include "ui/clipboard_win.h"
#include "web/text_util.h"
#include "workspace/code_candidates.h"
#include "workspace/main_window_win.h"
#include "workspace/project_catalogue.h"
#include "workspace/take_request.h"

namespace norvak {

void MainWindow::TakeNumbers() {
  BusyScope busy(*this, "按钮4");
  if (!busy) return;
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
  // The project's type may have been asked for: numbers are paid for, and
  // nobody would see those of a closed window.
  if (!IsAlive()) return;
  if (!problem.empty()) {
    ShowStatus(problem);
    return;
  }
  NumberOrder order{request.projectId, request.carrier, request.size, request.area, request.dealer, request.mobile};
  NumberAnswer answer;
  bool accepted = GetMobilenum(api, Account(), order, answer);
  if (!IsAlive()) return;
  if (!accepted) {
    ShowStatus(answer.info);
    return;
  }
  // Only numbers become rows, and no more than were asked for: a row without
  // a number would be polled and released without "Mobile", which names
  // every number, and a list of thousands would freeze the window.
  const TakenNumbers taken = SplitTakenNumbers(answer.mobiles, NumbersAsked(request));
  if (taken.rows.empty()) {
    ShowStatus(kNoNumberStatus);
    return;
  }
  if (IsChecked("选择框1")) CopyToClipboard(JoinText(taken.rows, "-"));
  TakeOrigin origin;
  origin.projectName = shared_->catalogue.NameOf(request.projectId).value_or("");
  origin.price = ProjectPriceOf(choices.chosenProjectItem);
  origin.filters = HistoryFilters{request.carrier, request.area, request.dealer, request.mobile};
  AddNumberRows(request.typeCode, request.projectId, taken.rows, origin);
  if (!taken.surplus.empty()) ReleaseSurplus(request.projectId, taken.surplus);
}

void MainWindow::ReleaseSurplus(const std::string& projectId, const std::vector<std::string_view>& surplus) {
  const std::string count = std::to_string(surplus.size());
  // A few extra numbers are a platform slip the user should not pay for; a
  // flood of them is no answer to act on with as many release calls.
  if (surplus.size() > kMostSurplusReleased) {
    ShowStatus("平台多给了" + count + "个号码,数量异常,未释放");
    return;
  }
  std::vector<std::string> numbers(surplus.begin(), surplus.end());
  std::thread([shared = shared_, projectId, numbers = std::move(numbers)] {
    ApiContext context = MakeWinApiContext(shared->apiOrigin);
    for (const std::string& number : numbers) {
      ReleaseAnswer answer;
      ReleaseMobile(context, shared->account, ReleaseOrder{projectId, number}, answer);
    }
  }).detach();
  ShowStatus("平台多给了" + count + "个号码,已释放");
}

bool MainWindow::CopyToClipboard(std::string_view text) {
  if (SetClipboardText(Handle(), text)) return true;
  // Said at once, so nobody pastes the previous number or code for this one.
  ShowStatus(kClipboardBusyStatus);
  return false;
}

void MainWindow::AddNumberRow(std::string_view typeCode, std::string_view projectId, std::string_view number) {
  AddNumberRows(typeCode, projectId, {number});
}

void MainWindow::AddNumberRows(std::string_view typeCode, std::string_view projectId,
                               const std::vector<std::string_view>& numbers, const TakeOrigin& origin) {
  const std::int64_t unixNow =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::vector<NumberRow> added;
  added.reserve(numbers.size());
  for (std::string_view number : numbers) {
    // Answers find their row by key, so no two rows may share one.
    std::string rowKey = NewRowKey();
    while (shared_->rows.HasKey(rowKey)) rowKey = NewRowKey();
    added.push_back(NewNumberRow(typeCode, projectId, number, rowKey));
    shared_->rows.InsertTop(added.back());
    takenAt_[rowKey] = TakenTime{Now(), unixNow};
  }
  // Paid-for numbers are on disk before the user sees them.
  SaveJournalNow();
  for (std::size_t row = 0; row < added.size(); ++row) numberList_.InsertRow(0);
  for (const NumberRow& row : added) NoteTaken(row, origin);
  FitNumberList();
  ShowListOrNews();
}

}  // namespace norvak
