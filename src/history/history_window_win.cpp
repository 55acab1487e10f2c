#include "history/history_window_win.h"

#include <commdlg.h>

#include <chrono>
#include <utility>

#include "history/history_export.h"
#include "history/history_layout.h"
#include "history/history_time.h"
#include "history/history_view_text.h"
#include "storage/whole_file_win.h"
#include "ui/message_box_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

struct RetentionChoice {
  std::string_view text;
  int days;
};
// An entry's index is also its combo box index. The last entry is what FillCombos falls back to
// when the configured days match none, so keep-all has to stay last.
constexpr RetentionChoice kRetentionChoices[] = {
    {"保留7天", 7}, {"保留30天", 30}, {"保留90天", 90}, {"永久保留", 0}};

// In the order of HistoryView: the selected index is cast straight to that enum, so both must be
// reordered together.
constexpr std::string_view kViewTexts[] = {"号码", "成功率(近7天)", "成功率(近30天)", "每日花费"};

// Seconds east of UTC, so the sign of the system's bias is turned. A zone eight hours ahead has a
// bias of -480 minutes, which gives 480 * 60 = 28800. A zone without daylight saving reports
// neither kind, and its plain bias is used.
std::int64_t SystemUtcOffset() {
  TIME_ZONE_INFORMATION zone{};
  const DWORD kind = GetTimeZoneInformation(&zone);
  LONG bias = zone.Bias;  // minutes: UTC = local + bias
  if (kind == TIME_ZONE_ID_DAYLIGHT) bias += zone.DaylightBias;
  if (kind == TIME_ZONE_ID_STANDARD) bias += zone.StandardBias;
  return -static_cast<std::int64_t>(bias) * 60;
}

// What a user can do about a failed write, from the system's reason.
std::string ExportFailureText(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED: return "没有写入该位置的权限，请换一个文件夹";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "文件正被其他程序使用，请关闭它后重试";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_NAME: return "找不到该文件夹";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "磁盘空间不足";
    case ERROR_WRITE_PROTECT: return "磁盘处于写保护状态";
    default: return "无法写入文件(错误 " + std::to_string(error) + ")";
  }
}

std::wstring AskExportFile(HWND owner, std::int64_t now, std::int64_t utcOffset) {
  std::string day = DayText(LocalDayOf(now, utcOffset));
  std::erase(day, '-');
  std::wstring file = ToWideText("号码历史-" + day + ".csv");
  // The buffer carries the suggested name in and the chosen path out. Padding it with zeros to
  // 1040 characters ends the name and leaves room for a long path.
  file.resize(MAX_PATH * 4, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = L"CSV (*.csv)\0*.csv\0";
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrDefExt = L"csv";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  // Cancelling and a failed dialog both give an empty path, which ExportShown takes as a reason to
  // stop without a message.
  if (!GetSaveFileNameW(&dialog)) return {};
  // Cuts the padding off at the terminator; otherwise the path would keep its trailing null
  // characters.
  file.resize(wcslen(file.c_str()));
  return file;
}

}  // namespace

HistoryWindow::HistoryWindow(HistoryWindowServices services) : services_(std::move(services)) {}

HistoryWindow::~HistoryWindow() {
  // Destroyed here, while this class's handlers still exist.
  Destroy();
}

bool HistoryWindow::Open() {
  if (IsAlive()) {
    if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
    SetForegroundWindow(Handle());
    return true;
  }
  if (!Create(kHistoryCaption, CW_USEDEFAULT, CW_USEDEFAULT, kHistoryWindowWidth, kHistoryWindowHeight,
              HistoryLayout())) {
    return false;
  }
  Show();
  return true;
}

void HistoryWindow::OnCreated() {
  DescribeForReaders(HistoryReaderNames());
  if (services_.icon) {
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(services_.icon));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(services_.icon));
  }
  FillCombos();
  WireHandlers();
  SetDefaultButton("按钮_搜索");
  view_ = HistoryView::Numbers;
  MakeListFont();
  SetUpColumns();
  RunQuery();
  if (services_.applySkin) services_.applySkin(Handle());
  Focus("编辑框_搜索");
}

void HistoryWindow::OnDestroyed() {
  shown_.clear();
  delivery_.clear();
  deliveryNames_.clear();
  spend_.clear();
}

void HistoryWindow::OnScaleChanged() {
  // The form gave every control its font for the new DPI; the list's own
  // is made again. Its columns were scaled with the rest.
  MakeListFont();
  RefreshList();
}

void HistoryWindow::FillCombos() {
  // Starts at the last entry and moves only on an exact match: 30 days selects index 1, while 45
  // would leave index 3, keep-all.
  int chosen = static_cast<int>(std::size(kRetentionChoices)) - 1;
  for (std::size_t i = 0; i < std::size(kRetentionChoices); ++i) {
    AddItem("组合框_保留", kRetentionChoices[i].text);
    if (kRetentionChoices[i].days == services_.retentionDays) chosen = static_cast<int>(i);
  }
  Select("组合框_保留", chosen);
  for (std::string_view text : kViewTexts) AddItem("组合框_查看", text);
  Select("组合框_查看", 0);
}

void HistoryWindow::WireHandlers() {
  OnClick("按钮_搜索", [this] { Search(); });
  OnClick("按钮_导出", [this] { ExportShown(); });
  OnClick("按钮_清除", [this] { ClearHistory(); });
  OnSelectionChanged("组合框_保留", [this] { OnRetentionChosen(); });
  OnSelectionChanged("组合框_查看", [this] {
    const int chosen = Selection("组合框_查看");
    if (chosen >= 0) ShowView(static_cast<HistoryView>(chosen));
  });
}

bool HistoryWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    // Esc, as the dialog manager reports it.
    PostMessageW(Handle(), WM_CLOSE, 0, 0);
    return true;
  }
  if (message == WM_SETTINGCHANGE && TextScale() != listTextScale_) {
    // "Make text bigger" changed: the columns start again at their widths
    // for the new text, as the number list's do. Passed on for the rest.
    MakeListFont();
    SetUpColumns();
    RefreshList();
    return false;
  }
  if (message == WM_NOTIFY) {
    auto& header = *reinterpret_cast<NMHDR*>(lParam);
    if (header.hwndFrom == Control("超级列表框_历史") && header.code == LVN_GETDISPINFOW) {
      FillDisplayInfo(reinterpret_cast<NMLVDISPINFOW&>(header));
      return true;
    }
  }
  return false;
}

std::int64_t HistoryWindow::Now() const {
  if (services_.unixNow) return services_.unixNow();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t HistoryWindow::UtcOffset() const {
  return services_.utcOffsetSeconds ? services_.utcOffsetSeconds() : SystemUtcOffset();
}

void HistoryWindow::ShowStatus(std::string_view text) { SetText("编辑框_提示", text); }

// Takes the boxes into the stored query. An invalid date range is stored too, with its problem
// text: RunQuery then leaves the list empty and the status shows the problem instead of the
// counts.
void HistoryWindow::Search() {
  if (!IsAlive()) return;
  const DateRange range = DateRangeOf(Text("编辑框_从"), Text("编辑框_到"), UtcOffset());
  query_.text = TrimmedText(Text("编辑框_搜索"));
  query_.fromUnixSeconds = range.fromUnixSeconds;
  query_.toUnixSeconds = range.toUnixSeconds;
  queryValid_ = range.valid;
  queryProblem_ = range.problem;
  RunQuery();
}

void HistoryWindow::RunQuery() {
  // Taken together with the rows, so that all cells of one result use the same offset even if the
  // system's offset changes later.
  shownOffset_ = UtcOffset();
  shown_.clear();
  if (queryValid_ && services_.book) shown_ = SearchHistory(*services_.book, query_);
  // Statistics views do not list the found numbers, so only the number view is refreshed here; the
  // status text follows in either case.
  if (view_ == HistoryView::Numbers) RefreshList();
  ShowNumberCounts();
}

void HistoryWindow::ShowNumberCounts() {
  if (!queryValid_) {
    ShowStatus(queryProblem_);
    return;
  }
  const std::size_t total = services_.book ? services_.book->Size() : 0;
  ShowStatus("共 " + std::to_string(total) + " 个号码，显示 " + std::to_string(shown_.size()) + " 个");
}

void HistoryWindow::BookChanged() {
  if (!IsAlive()) return;
  RunQuery();
  // RunQuery has already refreshed the number view. The others need their figures recomputed
  // before the list is redrawn, or it would show those of the old book.
  if (view_ != HistoryView::Numbers) {
    ComputeFigures();
    RefreshList();
  }
}

void HistoryWindow::ShowView(HistoryView view) {
  if (!IsAlive()) return;
  view_ = view;
  // The combo box already agrees when the user picked the view there; it is moved only when the
  // call came from elsewhere.
  if (Selection("组合框_查看") != static_cast<int>(view)) Select("组合框_查看", static_cast<int>(view));
  ComputeFigures();
  SetUpColumns();
  RefreshList();
}

void HistoryWindow::ExportShown() {
  if (!IsAlive() || !services_.book) return;
  if (shown_.empty()) {
    ShowStatus("没有可导出的号码");
    return;
  }
  // Asked once, so the day in the default file name and the times in the CSV are made with the
  // same offset.
  const std::int64_t offset = UtcOffset();
  const std::wstring path =
      services_.chooseExportFile ? services_.chooseExportFile(Handle()) : AskExportFile(Handle(), Now(), offset);
  if (path.empty()) return;
  const std::string csv = ExportHistoryCsv(*services_.book, shown_, offset);
  if (!ReplaceWholeFile(path, csv)) {
    // The error code has to be read before another system call can replace it.
    ShowStatus("导出失败:" + ExportFailureText(GetLastError()));
    return;
  }
  ShowStatus("已导出 " + std::to_string(shown_.size()) + " 个号码到 " + FromWideText(path, CP_UTF8));
}

void HistoryWindow::ClearHistory() {
  if (!IsAlive()) return;
  // No is the default button, so a stray Enter does not clear the history.
  const int answer =
      ShowMessageBox(Handle(), kClearHistoryQuestion, kHistoryCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  if (answer == IDYES && services_.clearHistory) services_.clearHistory();
}

void HistoryWindow::OnRetentionChosen() {
  const int chosen = Selection("组合框_保留");
  if (chosen < 0 || chosen >= static_cast<int>(std::size(kRetentionChoices))) return;
  const int days = kRetentionChoices[static_cast<std::size_t>(chosen)].days;
  if (days == services_.retentionDays) return;
  // Stored before the callback runs, and used by FillCombos to select the right entry when the
  // window is opened again.
  services_.retentionDays = days;
  if (services_.retentionChanged) services_.retentionChanged(days);
}

}  // namespace norvak
