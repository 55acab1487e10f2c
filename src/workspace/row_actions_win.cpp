// The row menu and the account buttons of the workspace.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <thread>

#include "account/settings_file_win.h"
#include "api/account_endpoints.h"
#include "api/api_context_win.h"
#include "api/message_endpoints.h"
#include "api/release_news_endpoints.h"
#include "ui/input_box_win.h"
#include "ui/message_box_win.h"
#include "ui/popup_menu_win.h"
#include "web/http_request_win.h"
#include "web/web_address.h"
#include "web/pumping_delay_win.h"
#include "workspace/code_candidates.h"
#include "workspace/code_guess.h"
#include "workspace/main_window_win.h"
#include "workspace/take_request.h"
#include "workspace/voice_recording.h"

namespace norvak {

namespace {

constexpr int kAfterSendMilliseconds = 150;
// Message boxes that name no title of their own.
constexpr const char* kNoticeTitle = "提示";

// A row's calls (send, release, continue) run one at a time: the busy name
// is the row's key, which no button name can be.
std::string RowBusyName(const NumberRow& cells) { return "row " + cells[kKeyColumn]; }

}  // namespace

RowMenuView MainWindow::PrepareRowMenu(int row) {
  RowMenuView view;
  std::optional<NumberRow> cells = shared_->rows.Row(row);
  if (!cells) return view;
  view.sendSmsShown = (*cells)[kTypeColumn] == "发送短信";
  view.playVoiceShown = !(*cells)[kVoiceColumn].empty();
  view.wholeCode = (*cells)[kCodeColumn];
  CodeGuess guess = GuessCode(view.wholeCode);
  codeCandidates_ = guess.candidates;
  view.candidates = codeCandidates_;
  if (guess.best) view.bestCandidate = static_cast<int>(*guess.best);
  return view;
}

void MainWindow::OnRowRightClick() {
  int row = numberList_.SelectedRow();
  if (row == -1) return;
  POINT cursor;
  GetCursorPos(&cursor);
  ShowRowMenu(row, cursor);
}

void MainWindow::OnListKey(ListKeyCommand command) {
  const int row = numberList_.SelectedRow();
  std::optional<NumberRow> cells = shared_->rows.Row(row);
  if (!cells) return;
  switch (command) {
    case ListKeyCommand::Copy: CopyBestCode(row); break;
    case ListKeyCommand::Delete: ReleaseRow(row); break;
    case ListKeyCommand::Open:
      if (!(*cells)[kVoiceColumn].empty()) PlayVoice(row);
      break;
    case ListKeyCommand::Menu: {
      // Below the row's first cell, as the menu key places menus.
      RECT cell{};
      cell.left = LVIR_LABEL;
      SendMessageW(numberList_.Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
      POINT where{cell.left + 8, cell.bottom};
      ClientToScreen(numberList_.Handle(), &where);
      ShowRowMenu(row, where);
      break;
    }
  }
}

void MainWindow::CopyBestCode(int row) {
  RowMenuView view = PrepareRowMenu(row);
  if (view.wholeCode.empty()) {
    ShowStatus(kNoCodeToCopyStatus);
    return;
  }
  const std::optional<NumberRow> cells = shared_->rows.Row(row);
  CopyCode(cells ? (*cells)[kKeyColumn] : std::string(),
           view.bestCandidate >= 0 ? view.candidates[static_cast<std::size_t>(view.bestCandidate)] : view.wholeCode);
}

void MainWindow::ShowRowMenu(int row, POINT where) {
  RowMenuView view = PrepareRowMenu(row);

  PopupMenu menu;
  menu.AddItem(kSendSmsCommand, "发送短信", view.sendSmsShown);
  menu.AddItem(kPlayVoiceCommand, "播放语音", view.playVoiceShown);
  menu.AddItem(kCopyNumberCommand, "复制号码");
  PopupMenu copyMenu;
  for (std::size_t i = 0; i < view.candidates.size(); ++i) {
    const bool best = static_cast<int>(i) == view.bestCandidate;
    copyMenu.AddItem(kCopyCandidate1Command + static_cast<UINT>(i), (best ? "★ " : "") + view.candidates[i]);
  }
  copyMenu.AddItem(kCopyWholeCodeCommand, view.wholeCode, !view.wholeCode.empty());
  menu.AddSubMenu("复制验证", std::move(copyMenu));
  menu.AddItem(kReleaseCommand, "释放号码");
  menu.AddItem(kContinueCommand, "持续使用");

  if (UINT command = menu.Show(Handle(), where)) RunRowCommand(command);
}

void MainWindow::RunRowCommand(UINT command) {
  int row = numberList_.SelectedRow();
  std::optional<NumberRow> cells = shared_->rows.Row(row);
  if (!cells) return;
  switch (command) {
    case kSendSmsCommand: SendSms(row); break;
    case kPlayVoiceCommand: PlayVoice(row); break;
    case kCopyNumberCommand: CopyToClipboard((*cells)[kNumberColumn]); break;
    case kCopyWholeCodeCommand: CopyCode((*cells)[kKeyColumn], (*cells)[kCodeColumn]); break;
    case kReleaseCommand: ReleaseRow(row); break;
    case kContinueCommand: ContinueUse(row); break;
    default:
      if (command >= kCopyCandidate1Command && command < kCopyWholeCodeCommand) {
        std::size_t index = command - kCopyCandidate1Command;
        if (index < codeCandidates_.size()) CopyCode((*cells)[kKeyColumn], codeCandidates_[index]);
      }
      break;
  }
}

void MainWindow::SendSms(int row) {
  NumberRow cells = *shared_->rows.Row(row);
  BusyScope busy(*this, RowBusyName(cells));
  if (!busy) {
    ShowStatus(kRowBusyStatus);
    return;
  }
  std::string text;
  if (!AskForText(Handle(), "请输入发送的内容", "发送", text)) return;
  ApiContext api = Api();
  SendAnswer answer;
  bool sent = SendMessages(api, Account(), OutgoingMessage{cells[kProjectColumn], cells[kNumberColumn], text}, answer);
  if (!IsAlive()) return;
  if (!sent) {
    ShowMessageBox(Handle(), answer.info, "失败", MB_OK);
    return;
  }
  // The row may have moved while the request ran: write it where it is now.
  PollDelivery delivery{cells[kKeyColumn],
                        {{kCodeColumn, text}, {kOrdinalColumn, answer.ordinal}, {kStatusColumn, "准备检查状态"}},
                        false, CodeArrival::None};
  ApplyPollAnswer(delivery);
  PumpingDelay(kAfterSendMilliseconds);
}

void MainWindow::PlayVoice(int row) {
  // The address is read here, on the thread that moves rows, so the worker
  // fetches the recording of the row the user chose.
  std::optional<NumberRow> cells = shared_->rows.Row(row);
  if (!cells || !IsWebAddress((*cells)[kVoiceColumn])) return;
  std::thread([shared = shared_, address = (*cells)[kVoiceColumn]] {
    // The address comes from the platform: fetched only over http or https,
    // with the caps of a recording.
    Bytes sound = HttpGet(address, kVoiceRecordingLimits);
    if (sound.empty()) return;  // nothing is shown for a failed download
    std::optional<std::vector<std::uint8_t>> playable = PlayableVoiceRecording(sound);
    if (!playable) {
      if (HWND window = shared->window.load()) PostMessageW(window, kVoiceRefusedMessage, 0, 0);
      return;
    }
    PostToWorkspace(*shared, kVoiceFetchedMessage, new std::vector<std::uint8_t>(std::move(*playable)));
  }).detach();
}

void MainWindow::ReleaseRow(int row) {
  NumberRow cells = *shared_->rows.Row(row);
  BusyScope busy(*this, RowBusyName(cells));
  if (!busy) {
    ShowStatus(kRowBusyStatus);
    return;
  }
  NoteEnded(cells, HistoryEnd::Released);
  shared_->rows.Delete(row);
  takenAt_.erase(cells[kKeyColumn]);
  SaveJournalNow();
  numberList_.DeleteRow(row);
  FitNumberList();
  // Without a number the release would free every number of the project.
  if (cells[kStatusColumn] != "动作任务完成" && !cells[kNumberColumn].empty()) {
    ApiContext api = Api();
    ReleaseAnswer answer;
    ReleaseMobile(api, Account(), ReleaseOrder{cells[kProjectColumn], cells[kNumberColumn]}, answer);
    if (!IsAlive()) return;
  }
  ShowListOrNews();
}

void MainWindow::ContinueUse(int row) {
  NumberRow cells = *shared_->rows.Row(row);
  BusyScope busy(*this, RowBusyName(cells));
  if (!busy) {
    ShowStatus(kRowBusyStatus);
    return;
  }
  if (cells[kStatusColumn] == "动作任务完成") {
    ShowMessageBox(Handle(), "此号码动作任务完成,不能再继续使用", kNoticeTitle, MB_OK);
    return;
  }
  std::string projectId = cells[kProjectColumn];
  if (!AskForText(Handle(), "请输入继续使用的项目ID", "继续使用", projectId)) return;
  if (WholeNumberOf(projectId) <= 0) return;
  ApiContext api = Api();
  std::string type = shared_->TypeOf(projectId, api);
  if (!IsAlive()) return;
  if (type.empty()) {
    ShowMessageBox(Handle(), "无此项目", kNoticeTitle, MB_OK);
    return;
  }
  ApplyPollAnswer(PollDelivery{cells[kKeyColumn], {{kContinueColumn, projectId}}, false, CodeArrival::None});
}

void MainWindow::ReleaseAll() {
  BusyScope busy(*this, "按钮6");
  if (!busy) return;
  for (const NumberRow& cells : shared_->rows.Rows()) NoteEnded(cells, HistoryEnd::Released);
  shared_->rows.Clear();
  takenAt_.clear();
  SaveJournalNow();
  numberList_.DeleteAllRows();
  FitNumberList();
  ShowListOrNews();
  ApiContext api = Api();
  ReleaseAnswer answer;
  bool released = ReleaseMobile(api, Account(), ReleaseOrder{}, answer);
  if (!IsAlive()) return;
  if (!released) ShowStatus("释放号码:" + answer.info);
}

void MainWindow::ShowBalance() {
  BusyScope busy(*this, "按钮7");
  if (!busy) return;
  ApiContext api = Api();
  MyinfoAnswer answer;
  bool known = GetMyinfo(api, Account(), answer);
  if (!IsAlive()) return;
  ShowStatus(known ? "您的余额:" + answer.money + "元" : "查询余额失败:" + answer.info);
}

void MainWindow::LeaveAutoLogin() {
  // The program ends even when the file cannot be written.
  services_.settings.Write(kAutoLoginKey, kNo);
  // Ending the program skips the window's own teardown: the icon goes first.
  codeAlert_.Remove();
  if (services_.endProgram) services_.endProgram();
}

}  // namespace norvak
