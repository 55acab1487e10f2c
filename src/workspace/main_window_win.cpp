#include "workspace/main_window_win.h"

#include <commctrl.h>

#include <algorithm>
#include <thread>

#include "api/api_context_win.h"
#include "api/catalogue_endpoints.h"
#include "api/release_news_endpoints.h"
#include "app/client_version.h"
#include "ui/text_scale_win.h"
#include "web/text_util.h"
#include "web/user_proxy_win.h"
#include "workspace/main_layout.h"
#include "workspace/take_request.h"

namespace norvak {

namespace {

// Timer ids are shared by the whole window: the journal uses 3 and 5 and the link notice 4, so a
// further timer needs a number of its own.
constexpr UINT_PTR kTaskTimer = 1;  // 时钟_任务

// The text stays empty when the request failed; it is delivered all the same.
struct NewsDelivery {
  std::string news;
};

// With found set, dealers holds names joined by "-"; without it, info is shown as the reason.
struct DealerDelivery {
  bool found = false;
  std::string dealers;
  std::string info;
};

struct ColumnSpec {
  const char* title;
  int width;
  ColumnAlignment alignment;
};

// Listed in the order of a row's cells, because ApplyPollAnswer uses one index for both the cell
// and the list column. The last three have width 0: their values are kept in the row without being
// seen. Widths are unscaled and go through Px when the columns are added.
constexpr ColumnSpec kNumberColumns[kNumberColumnCount] = {
    {"类型", 85, ColumnAlignment::Left},    {"ID", 50, ColumnAlignment::Centre},
    {"进度", 135, ColumnAlignment::Centre}, {"号码", 125, ColumnAlignment::Left},
    {"验证码", 300, ColumnAlignment::Left}, {"持续使用", 70, ColumnAlignment::Left},
    {"序列号", 0, ColumnAlignment::Left},   {"随机数", 0, ColumnAlignment::Left},
    {"语音url", 0, ColumnAlignment::Left},
};

}  // namespace

std::string MainCaption() {
  return std::string("Norvak平台——客户端") + std::string(6, ' ') + "V" + kClientVersion;
}

// shared_ is declared before poller_, so it exists by the time the poller is given it; keep that
// order in the class.
MainWindow::MainWindow(WorkspaceServices services)
    : services_(std::move(services)), shared_(std::make_shared<WorkspaceShared>()), poller_(shared_) {
  // Copied into the shared part so that worker threads can make their calls without touching the
  // window.
  shared_->apiOrigin = services_.apiOrigin;
  shared_->account = ApiAccount{services_.account, services_.password};
}

// Destroyed here while this class's members still exist: in the base destructor a virtual call
// would no longer reach this OnDestroyed.
MainWindow::~MainWindow() { Destroy(); }

bool MainWindow::Open() {
  if (!Create(MainCaption(), CW_USEDEFAULT, CW_USEDEFAULT, kMainWindowWidth, kMainWindowHeight, MainLayout())) {
    return false;
  }
  Show();
  return true;
}

ApiContext MainWindow::Api() const { return MakeWinApiContext(shared_->apiOrigin); }

void MainWindow::OnCreated() {
  DescribeForReaders(MainReaderNames());
  shared_->window = Handle();
  numberList_ = ReportList(Control("超级列表框_模式"));
  SetUpNumberList();
  WireHandlers();
  AddItem("组合框1", kChooseProjectItem);
  for (const char* carrier : {"不限", "联通", "移动", "电信", "170"}) AddItem("组合框2", carrier);
  AddItem("组合框3", "不限");
  AddItem("组合框3", "-获取-");
  AddItem("组合框4", "不限");
  for (const char* box : {"组合框1", "组合框2", "组合框3", "组合框4"}) Select(box, 0);

  ShowListOrNews();
  SetCaption(MainCaption());
  if (services_.applySkin) services_.applySkin(Handle());
  if (!services_.shell) services_.shell = SystemShellAttention();
  codeAlert_ = CodeAlert(services_.shell, Handle(), kTrayIconMessage,
                         services_.icon ? services_.icon : LoadIconW(nullptr, IDI_APPLICATION), MainCaption());
  SetUpCopying();
  StartNewsLoad();
  LoadProjects("1", "", "");
  // Closed while the projects were asked for: no timer, no journal.
  if (!IsAlive()) return;
  MakeListFont();
  StartTimer(kTaskTimer, TaskPoller::kTickMilliseconds, [this] { poller_.Tick(); });
  networkWatch_ = std::make_unique<NetworkChangeWatch>([window = Handle()] {
    PostMessageW(window, kNetworkChangedMessage, 0, 0);
  });
  OpenJournal();
  OpenHistory();
}

void MainWindow::MakeListFont() {
  // The list draws with the old font until it has the new one.
  const int textScale = TextScale();
  GdiObject<HFONT> font(CreateFontW(-TextScaled(Px(13), textScale), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                    GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH | FF_DONTCARE, L"黑体"));
  SendMessageW(numberList_.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
  listFont_ = std::move(font);
  listTextScale_ = textScale;
  // Wider text needs wider columns, or the numbers end in "…".
  for (std::size_t column = 0; column < std::size(kNumberColumns); ++column) {
    ListView_SetColumnWidth(numberList_.Handle(), static_cast<int>(column),
                            TextScaled(Px(kNumberColumns[column].width), textScale));
  }
}

int MainWindow::TextScale() const { return services_.textScale ? services_.textScale : SystemTextScale(); }

// The font comes first, because the fit measures rows drawn with it.
void MainWindow::OnScaleChanged() {
  MakeListFont();
  FitNumberList();
}

void MainWindow::OnDestroyed() {
  CloseJournal();
  CloseHistory();
  networkWatch_.reset();
  shared_->window = nullptr;
  SetEvent(shared_->wake.Get());  // a polling worker waiting out an outage ends now
  codeAlert_.Remove();  // no icon outlives its window
  RegisterCopyHotkey(Hotkey{});  // nor a shortcut
  waitingClockRunning_ = false;
}

void MainWindow::SetUpNumberList() {
  for (const ColumnSpec& column : kNumberColumns) numberList_.AddColumn(column.title, Px(column.width), column.alignment);
  listKeys_.Attach(numberList_.Handle(), [this](ListKeyCommand command) { OnListKey(command); });
  cellTips_.Attach(numberList_.Handle());
}

void MainWindow::WireHandlers() {
  // Enter takes numbers, or searches from a search box.
  SetDefaultButton("按钮4");
  SetDefaultButtonFor("编辑框1", "按钮2");
  SetDefaultButtonFor("编辑框3", "按钮3");
  OnClick("按钮2", [this] { Search(); });
  OnClick("按钮3", [this] { SearchAreas(); });
  OnClick("按钮4", [this] { TakeNumbers(); });
  OnClick("按钮6", [this] { ReleaseAll(); });
  OnClick("按钮7", [this] { ShowBalance(); });
  OnClick("按钮1", [this] { LeaveAutoLogin(); });
  OnSelectionChanged("组合框3", [this] {
    OnDealerChosen();
    UpdateDeliveryLine();
  });
  // The line beside the take button follows the choice it describes.
  for (const char* box : {"组合框1", "组合框2", "组合框4"}) OnSelectionChanged(box, [this] { UpdateDeliveryLine(); });
  OnTextChanged("编辑框4", [this] { UpdateDeliveryLine(); });
  OnLeftButtonDown("透明标签5", [this] { OpenHistoryWindow(); });
  OnTextChanged("编辑框2", [this] { NormalizeCountBox(); });
  OnLeftButtonDown("透明标签1", [this] { SetChecked("选择框1", !IsChecked("选择框1")); });
  OnLeftButtonDown("透明标签3", [this] {
    if (services_.openWebSite) services_.openWebSite(services_.webSiteAddress);
  });
  OnListRightClick("超级列表框_模式", [this](int) { OnRowRightClick(); });
  OnListFocusLost("超级列表框_模式", [this] { numberList_.DeselectAll(); });
  OnListSelectionChanged("超级列表框_模式", [this] { UpdateWaitingStatus(); });
}

void MainWindow::ShowStatus(std::string_view text) {
  SetText("编辑框_提示", "");
  SetText("编辑框_提示", text);
  AnnounceText("编辑框_提示");
}

// To be called after the number of rows changes between none and some; the list and the news share
// one place.
void MainWindow::ShowListOrNews() {
  bool hasRows = shared_->rows.Count() > 0;
  SetShown("超级列表框_模式", hasRows);
  SetShown("编辑框6", !hasRows);
}

void MainWindow::FitNumberList() {
  // Rows and header as tall as the list's font makes them, so that the last
  // row is shown whole whatever face the system maps the font to. The first
  // row shown starts where the header ends.
  HWND list = numberList_.Handle();
  int rowHeight = Px(kUsualRowHeight), headerHeight = Px(kUsualHeaderHeight);
  RECT row{};
  row.left = LVIR_BOUNDS;
  const WPARAM top = static_cast<WPARAM>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
  if (numberList_.RowCount() > 0 && SendMessageW(list, LVM_GETITEMRECT, top, reinterpret_cast<LPARAM>(&row)) &&
      row.bottom > row.top) {
    rowHeight = std::max<int>(rowHeight, row.bottom - row.top);
    headerHeight = std::max<int>(headerHeight, row.top);
  }
  // Columns widened for larger text may need a scroll bar along the bottom,
  // which takes its height from the rows.
  int columnsWidth = 0;
  for (int column = 0; column < kNumberColumnCount; ++column) columnsWidth += ListView_GetColumnWidth(list, column);
  if (columnsWidth > Px(kNumberListWidth)) headerHeight += GetSystemMetrics(SM_CYHSCROLL);
  PlaceControl("超级列表框_模式", Px(kNumberListLeft), Px(kNumberListTop), Px(kNumberListWidth),
               NumberListHeight(shared_->rows.Count(), rowHeight, headerHeight, Px(kNumberListScrollingHeight)));
}

// Appends to the project box and never empties it; a failed search leaves it as it was.
void MainWindow::LoadProjects(const std::string& collection, const std::string& code, const std::string& keyword) {
  ApiContext api = Api();
  ProjectSearch search;
  search.collection = collection;
  search.code = code;
  search.keyword = keyword;
  SearchAnswer answer;
  if (!SearchID(api, Account(), search, answer)) return;
  if (!IsAlive()) return;
  for (const std::string& item : shared_->catalogue.Merge(answer.projects)) AddItem("组合框1", item);
}

// The same text is tried as a project code, then as a keyword, and both results go into the one
// box. It is read once, so both searches use the same text even if the box is edited meanwhile.
void MainWindow::Search() {
  BusyScope busy(*this, "按钮2");
  if (!busy) return;
  std::string text = Text("编辑框1");
  LoadProjects("", text, "");
  if (!IsAlive()) return;
  LoadProjects("", "", text);
  if (!IsAlive()) return;
  Focus("组合框1");
  SetText("编辑框1", "");
}

void MainWindow::StartNewsLoad() {
  std::thread([shared = shared_] {
    ApiContext api = MakeWinApiContext(shared->apiOrigin);
    NewsAnswer answer;
    auto* delivery = new NewsDelivery;
    if (GetLatestNews(api, answer)) delivery->news = answer.news;
    PostToWorkspace(*shared, kNewsArrivedMessage, delivery);
  }).detach();
}

void MainWindow::SearchAreas() {
  BusyScope busy(*this, "按钮3");
  if (!busy) return;
  ApiContext api = Api();
  AreaAnswer answer;
  bool found = GetArea(api, Account(), Text("编辑框3"), answer);
  if (!IsAlive()) return;
  // Reset even after a failed search, so areas from an earlier one cannot be chosen by mistake.
  ClearItems("组合框4");
  AddItem("组合框4", "不限");
  Select("组合框4", 0);
  if (!found) {
    ShowStatus("获取归属地失败:" + answer.info);
    return;
  }
  for (std::string_view area : SplitText(answer.areas, "|")) AddItem("组合框4", area);
  Focus("组合框4");
}

// Only the "-获取-" item starts a fetch. When the answer arrives the box goes back to item 0, so the
// item can be chosen again.
void MainWindow::OnDealerChosen() {
  if (Selection("组合框3") != 1) return;
  std::thread([shared = shared_] {
    ApiContext api = MakeWinApiContext(shared->apiOrigin);
    DealerAnswer answer;
    auto* delivery = new DealerDelivery;
    delivery->found = getOnks(api, shared->account, answer);
    delivery->dealers = answer.dealers;
    delivery->info = answer.info;
    PostToWorkspace(*shared, kDealersArrivedMessage, delivery);
  }).detach();
}

void MainWindow::NormalizeCountBox() {
  std::string text = Text("编辑框2");
  std::string normalized = NormalizedCount(text);
  // Writing the box raises its change handler again; the comparison ends that round once the text
  // is in its normal form.
  if (normalized != text) SetText("编辑框2", normalized);
}

bool MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  if (message == CodeAlert::TaskbarCreatedMessage()) {
    codeAlert_.AddIconAgain();
    return true;
  }
  switch (message) {
    case WM_NOTIFY: {
      // The list shows the model's texts, asked for as it draws them.
      auto& header = *reinterpret_cast<NMHDR*>(lParam);
      if (header.hwndFrom != numberList_.Handle() || header.code != LVN_GETDISPINFOW) return false;
      auto& request = reinterpret_cast<NMLVDISPINFOW&>(header);
      FillCellText(request, shared_->rows.Cell(request.item.iItem, request.item.iSubItem));
      return true;
    }
    case WM_SETTINGCHANGE:
      // Any setting may have changed; only "make text bigger" concerns the
      // list, and a user's column widths stay otherwise.
      if (TextScale() != listTextScale_) OnScaleChanged();
      return false;
    case kNewsArrivedMessage: {
      std::unique_ptr<NewsDelivery> delivery(reinterpret_cast<NewsDelivery*>(lParam));
      AppendText("编辑框6", delivery->news + "\r\n");
      return true;
    }
    case kDealersArrivedMessage: {
      std::unique_ptr<DealerDelivery> delivery(reinterpret_cast<DealerDelivery*>(lParam));
      ClearItems("组合框3");
      AddItem("组合框3", "不限");
      AddItem("组合框3", "-获取-");
      Select("组合框3", 0);
      if (!delivery->found) {
        ShowStatus("获取卡商失败:" + delivery->info);
      } else {
        for (std::string_view dealer : SplitText(delivery->dealers, "-")) AddItem("组合框3", dealer);
        Focus("组合框3");
      }
      return true;
    }
    case kPollAnswerMessage: {
      std::unique_ptr<PollDelivery> delivery(reinterpret_cast<PollDelivery*>(lParam));
      ApplyPollAnswer(*delivery);
      return true;
    }
    case kOfferRestoreMessage:
      OfferRestore();
      return true;
    case kLinkNoticeMessage: {
      std::unique_ptr<PaceStep> step(reinterpret_cast<PaceStep*>(lParam));
      ShowLinkNotice(*step);
      return true;
    }
    case kNetworkChangedMessage:
      // What detection found may differ on the new network.
      ForgetUserProxyChoices();
      poller_.WakeUp();
      return true;
    case WM_POWERBROADCAST:
      // After sleep the link is usually back: ask now, not at the end of a wait.
      if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) poller_.WakeUp();
      result = TRUE;
      return true;
    case kPollPassEndedMessage:
      SayArrivals();
      codeAlert_.PassEnded();
      return true;
    case kHistoryLoadedMessage:
      OnHistoryLoaded(lParam);
      return true;
    case WM_HOTKEY:
      CopyLatestCode();
      return true;
    case kTrayIconMessage:
      ActOnTrayClick(codeAlert_.OnShellEvent(lParam));
      return true;
    case kVoiceRefusedMessage:
      ShowStatus(kVoiceRefusedStatus);
      return true;
    case kVoiceFetchedMessage: {
      std::unique_ptr<std::vector<std::uint8_t>> sound(reinterpret_cast<std::vector<std::uint8_t>*>(lParam));
      if (services_.sound) {
        services_.sound->Stop();
        services_.sound->Play(std::move(*sound));
      }
      return true;
    }
    default: return false;
  }
}

void MainWindow::ApplyPollAnswer(const PollDelivery& delivery) {
  // Finding the row by its key and writing the cells happen together here,
  // on the thread that also inserts and deletes rows, so the list control
  // has the model's order at this moment.
  const std::optional<NumberRow> rowBefore = shared_->rows.RowByKey(delivery.rowKey);
  const std::optional<int> position = shared_->rows.WriteByKey(delivery.rowKey, delivery.writes);
  if (!position || !rowBefore) return;  // the row was released: the answer has no row
  // Only cells whose text changes are touched: a pass that brings nothing
  // new repaints nothing and writes nothing to disk.
  NumberRow after = *rowBefore;
  for (const auto& [column, text] : delivery.writes) after[column] = text;
  bool changed = false, onlyStatusChanged = true;
  for (int column = 0; column < kNumberColumnCount; ++column) {
    if (after[column] == (*rowBefore)[column]) continue;
    changed = true;
    onlyStatusChanged = onlyStatusChanged && column == kStatusColumn;
  }
  // A code shown but not kept could be lost with the process; a status text
  // is the next pass's to write again.
  if (changed && onlyStatusChanged && delivery.arrival == CodeArrival::None) {
    SaveJournalSoon();
  } else if (changed) {
    SaveJournalNow();
  }
  if (changed) {
    numberList_.RepaintRow(*position);
    NoteStatusChange(*rowBefore, after);
  }
  NoteMessage(after, delivery.arrival);
  if (delivery.playSound && services_.sound) services_.sound->Play(services_.notificationSound);
  if (delivery.arrival != CodeArrival::None && rowBefore) {
    NoteArrival(*rowBefore, delivery);
    NoteCodeForCopying(delivery.rowKey, after);
  }
}

}  // namespace norvak
