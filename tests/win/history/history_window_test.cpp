// The history window driven as a user would: list cells read back through
// the virtual list, searches, export to a file, clearing, retention, the
// figures, and screenshots of the plain and the skinned window.
#include "history/history_window_win.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/caption_pictures_win.h"
#include "skin/apply_window_skin_win.h"
#include "skin/skin_fixture_win.h"
#include "storage/whole_file_win.h"
#include "support/accessible_walk_win.h"
#include "support/dialog_answer_win.h"
#include "support/screenshot_win.h"
#include "support/test_paths_win.h"
#include "ui/com_apartment_win.h"
#include "web/wide_text_win.h"

namespace norvak {
namespace {

using test::AccessibleSeen;
using test::Describe;
using test::PumpMessagesFor;
using test::WalkAccessibleTree;

constexpr std::int64_t kNow = 1797321600;  // 2026-12-15 16:00:00 at UTC+8
// The offset is passed to the window together with the fixed time, so the expected dates and times
// do not depend on the clock or time zone of the machine.
constexpr std::int64_t kOffset = 8 * 3600;
constexpr std::int64_t kDay = 86400;

// Builds a number that is still open: no message, no end and type "1". Callers change those fields
// afterwards where a case needs it. The price is text, so it can also hold something that is not a
// number.
HistoryNumber Number(std::string id, std::int64_t taken, std::string projectId, std::string projectName,
                     std::string number, std::string price) {
  HistoryNumber entry;
  entry.id = std::move(id);
  entry.takenAtUnixSeconds = taken;
  entry.typeCode = "1";
  entry.projectId = std::move(projectId);
  entry.projectName = std::move(projectName);
  entry.number = std::move(number);
  entry.price = std::move(price);
  return entry;
}

// With an empty code the list falls back on the message text.
HistoryMessage Message(std::int64_t at, std::string text, std::string code) {
  return {at, false, std::move(text), std::move(code)};
}

// Four numbers over a month, newest first in the list:
// A 12-15 15:00 微信, code after 60 s, finished; B 12-13 16:00 微信, released
// without a message; C 12-12 14:00 支付宝 in 广东, a hostile SMS after 30 s
// and no code; D 11-25 16:00 微信, code after 90 s.
void FillBook(HistoryBook& book) {
  HistoryNumber d = Number("d@1", kNow - 20 * kDay, "1001", "微信", "13700000004", "0.50");
  d.messages.push_back(Message(d.takenAtUnixSeconds + 90, "your code 7788", "7788"));
  d.end = HistoryEnd::Finished;
  d.endedAtUnixSeconds = d.takenAtUnixSeconds + 100;
  // This entry gets no end, so its last cell in the list stays empty.
  HistoryNumber c = Number("c@1", kNow - 3 * kDay - 7200, "2002", "支付宝", "13900000003", "1.20");
  c.filters.area = "广东";
  c.typeCode = "3";
  c.messages.push_back(Message(c.takenAtUnixSeconds + 30, "=1+2 请点击链接", ""));
  HistoryNumber b = Number("b@1", kNow - 2 * kDay, "1001", "微信", "13800000002", "0.50");
  b.end = HistoryEnd::Released;
  b.endedAtUnixSeconds = b.takenAtUnixSeconds + 300;
  HistoryNumber a = Number("a@1", kNow - 3600, "1001", "微信", "13800000001", "0.50");
  a.messages.push_back(Message(a.takenAtUnixSeconds + 60, "【微信】验证码 483920，5分钟内有效", "483920"));
  a.end = HistoryEnd::Finished;
  a.endedAtUnixSeconds = a.takenAtUnixSeconds + 120;
  // The numbers go in oldest first, the reverse of the order in which the list shows them. A
  // failed ASSERT leaves only this helper, not the test that called it.
  for (HistoryNumber* number : {&d, &c, &b, &a}) ASSERT_TRUE(book.Add(*number));
}

// Reads one cell as UTF-8, so it can be compared with the literals. Text beyond 511 characters
// would be cut off.
std::string Cell(HWND list, int row, int column) {
  wchar_t text[512] = {};
  ListView_GetItemText(list, row, column, text, 512);
  return FromWideText(text, CP_UTF8);
}

std::vector<std::string> RowCells(HWND list, int row) {
  // The column count comes from the header, so the same helper serves the list of numbers with its
  // 8 columns and the figures views with 6 or 4.
  const int columns = Header_GetItemCount(ListView_GetHeader(list));
  std::vector<std::string> cells;
  for (int column = 0; column < columns; ++column) cells.push_back(Cell(list, row, column));
  return cells;
}

// A key as the program's message loop hands it to the dialog manager.
void PressKey(HWND window, HWND control, WPARAM key) {
  MSG message{control, WM_KEYDOWN, key, 0, 0, {}};
  IsDialogMessageW(window, &message);
  PumpMessagesFor(50);
}

// Setting a combo's selection from code sends no CBN_SELCHANGE, so the notification that a user's
// choice would cause is sent by hand. Without it the window would not learn of the new position.
void Choose(HistoryWindow& window, std::string_view combo, int position) {
  window.Select(combo, position);
  HWND control = window.Control(combo);
  SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(control));
}

class HistoryWindowTest : public testing::Test {
 protected:
  void SetUp() override { FillBook(book_); }

  // Builds services that record calls in the fixture instead of reaching the real program. The
  // lambdas hold a pointer to the fixture, so the window must not use them after it is gone.
  HistoryWindowServices Services() {
    HistoryWindowServices services;
    services.book = &book_;
    services.retentionDays = 30;
    services.retentionChanged = [this](int days) { retentionCalls_.push_back(days); };
    services.unixNow = [] { return kNow; };
    services.utcOffsetSeconds = [] { return kOffset; };
    // The path is read when the export asks for it, so a test may set it after the window is open.
    // An empty path stands for a cancelled choice.
    services.chooseExportFile = [this](HWND) { return exportPath_; };
    // Changing the book does not refresh the window by itself, so the clearing is followed by
    // BookChanged. window_ is looked up at the time of the call, when Open has already set it.
    services.clearHistory = [this] {
      ++clearCalls_;
      book_.Clear();
      window_->BookChanged();
    };
    return services;
  }

  // Messages are pumped after opening so that pending window messages are handled before a test
  // looks at the controls.
  void Open(HistoryWindowServices services) {
    window_ = std::make_unique<HistoryWindow>(std::move(services));
    ASSERT_TRUE(window_->Open());
    PumpMessagesFor(100);
  }

  HWND List() const { return window_->Control("超级列表框_历史"); }
  int Rows() const { return ListView_GetItemCount(List()); }
  std::string Status() const { return window_->Text("编辑框_提示"); }

  // Sets all three boxes each time, so no condition is left over from an earlier search.
  void SearchFor(std::string_view text, std::string_view from, std::string_view to) {
    window_->SetText("编辑框_搜索", text);
    window_->SetText("编辑框_从", from);
    window_->SetText("编辑框_到", to);
    window_->Search();
  }

  // Declared before the window, and so destroyed after it: the window keeps a pointer to this
  // book.
  HistoryBook book_;
  std::unique_ptr<HistoryWindow> window_;
  std::vector<int> retentionCalls_;
  int clearCalls_ = 0;
  std::wstring exportPath_;
};

TEST_F(HistoryWindowTest, ListsEveryNumberNewestFirstWithItsCells) {
  Open(Services());
  wchar_t caption[64] = {};
  GetWindowTextW(window_->Handle(), caption, 64);
  EXPECT_EQ(FromWideText(caption, CP_UTF8), kHistoryCaption);
  EXPECT_TRUE(GetWindowLongPtrW(window_->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW) << "a taskbar button of its own";
  // A list with this style stores no cell text and asks its owner for it, so the cells read below
  // come from the window's own answers.
  EXPECT_TRUE(GetWindowLongPtrW(List(), GWL_STYLE) & LVS_OWNERDATA);
  ASSERT_EQ(Rows(), 4);
  EXPECT_EQ(Status(), "共 4 个号码，显示 4 个");
  // A was taken an hour before 16:00 and finished 120 s later, which gives 15:00:00 and 15:02. The
  // code is shown in place of the whole message.
  EXPECT_EQ(RowCells(List(), 0), (std::vector<std::string>{"2026-12-15 15:00:00", "1001 微信", "13800000001",
                                                             "接收短信", "不限", "0.50", "483920", "完成 12-15 15:02"}));
  // B was taken at 16:00 and released 300 s later, at 16:05.
  EXPECT_EQ(RowCells(List(), 1)[7], "释放 12-13 16:05");
  EXPECT_EQ(RowCells(List(), 1)[6], "");
  // Without a code the message itself shows; the filters as the statistics name them.
  EXPECT_EQ(RowCells(List(), 2), (std::vector<std::string>{"2026-12-12 14:00:00", "2002 支付宝", "13900000003",
                                                             "接收语音", "归属地:广东", "1.20", "=1+2 请点击链接", ""}));
  EXPECT_EQ(Cell(List(), 3, 2), "13700000004");

  // A second Open brings the same window forward.
  HWND first = window_->Handle();
  EXPECT_TRUE(window_->Open());
  EXPECT_EQ(window_->Handle(), first);
}

TEST_F(HistoryWindowTest, AScreenReaderFindsEveryBoxByNameAndReadsTheRows) {
  ComApartment apartment;
  Open(Services());
  const std::vector<AccessibleSeen> seen = WalkAccessibleTree(window_->Handle());
  const std::string tree = FromWideText(Describe(seen), CP_UTF8);
  struct Expected {
    long role;
    const wchar_t* name;
  } expected[] = {
      {ROLE_SYSTEM_CLIENT, nullptr},
      {ROLE_SYSTEM_STATICTEXT, L"搜索"},     {ROLE_SYSTEM_TEXT, L"搜索"},
      {ROLE_SYSTEM_STATICTEXT, L"从"},       {ROLE_SYSTEM_TEXT, L"开始日期"},
      {ROLE_SYSTEM_STATICTEXT, L"到"},       {ROLE_SYSTEM_TEXT, L"结束日期"},
      {ROLE_SYSTEM_PUSHBUTTON, L"搜索"},     {ROLE_SYSTEM_PUSHBUTTON, L"导出CSV"},
      {ROLE_SYSTEM_PUSHBUTTON, L"清除历史"}, {ROLE_SYSTEM_COMBOBOX, L"历史保留时间"},
      {ROLE_SYSTEM_STATICTEXT, L"查看"},     {ROLE_SYSTEM_COMBOBOX, L"查看"},
      {ROLE_SYSTEM_STATICTEXT, nullptr},     {ROLE_SYSTEM_LIST, L"号码历史"},
      {ROLE_SYSTEM_LISTITEM, nullptr},       {ROLE_SYSTEM_LISTITEM, nullptr},
      {ROLE_SYSTEM_LISTITEM, nullptr},       {ROLE_SYSTEM_LISTITEM, nullptr},
      {ROLE_SYSTEM_STATICTEXT, L"共 4 个号码，显示 4 个"},
  };
  EXPECT_EQ(seen[0].name, ToWideText(kHistoryCaption)) << tree;
  ASSERT_EQ(seen.size(), std::size(expected)) << tree;
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(seen[i].role, expected[i].role) << i << "\n" << tree;
    if (expected[i].name) {
      EXPECT_EQ(seen[i].name, expected[i].name) << i << "\n" << tree;
    }
  }
  // A row is read with its headings, newest first.
  EXPECT_NE(seen[15].name.find(L"13800000001"), std::wstring::npos) << tree;
  EXPECT_NE(seen[15].name.find(L"483920"), std::wstring::npos) << tree;
}

TEST_F(HistoryWindowTest, SearchesByTextAndLocalDateRange) {
  Open(Services());
  // firstNumber is null where no row is expected, since there is no cell to read then. A day with
  // one digit and spaces around it is accepted: " 2026-12-1 " with project 1001 finds A and B but
  // not D from 11-25.
  const struct {
    const char *text, *from, *to;
    int rows;
    const char* firstNumber;
  } cases[] = {
      {"13900000003", "", "", 1, "13900000003"},
      {"支付宝", "", "", 1, "13900000003"},
      {" 483920 ", "", "", 1, "13800000001"},  // spaces around a pasted code
      {"CODE", "", "", 1, "13700000004"},  // ASCII case ignored
      {"1001", "", "", 3, "13800000001"},
      {"", "2026-12-13", "", 2, "13800000001"},  // from the start of that local day
      {"", "", "2026-12-13", 3, "13800000002"},  // through its end
      {"", "2026-12-12", "2026-12-12", 1, "13900000003"},
      {"1001", " 2026-12-1 ", "", 2, "13800000001"},
      {"", "2026-12-16", "", 0, nullptr},
      {"", "", "", 4, "13800000001"},
  };
  for (const auto& c : cases) {
    SearchFor(c.text, c.from, c.to);
    SCOPED_TRACE(std::string(c.text) + " | " + c.from + " | " + c.to);
    ASSERT_EQ(Rows(), c.rows);
    // The first figure counts the whole book and stays at 4; only the second follows the search.
    EXPECT_EQ(Status(), "共 4 个号码，显示 " + std::to_string(c.rows) + " 个");
    if (c.firstNumber) {
      EXPECT_EQ(Cell(List(), 0, 2), c.firstNumber);
    }
  }

  // Enter in a box searches, as the search button does.
  window_->SetText("编辑框_搜索", "支付宝");
  PressKey(window_->Handle(), window_->Control("编辑框_搜索"), VK_RETURN);
  EXPECT_EQ(Rows(), 1);
}

TEST_F(HistoryWindowTest, AnInvalidDateSaysSoAndShowsNothing) {
  Open(Services());
  // The cases cover a month and a day that do not exist, a wrong separator, plain words, and two
  // valid dates in the wrong order, which has a message of its own.
  const struct {
    const char *from, *to, *status;
  } cases[] = {
      {"2026-13-01", "", "日期无效:\"2026-13-01\"，请按 YYYY-MM-DD 填写，如 2026-12-15"},
      {"", "2026-02-30", "日期无效:\"2026-02-30\"，请按 YYYY-MM-DD 填写，如 2026-12-15"},
      {"2026/12/15", "", "日期无效:\"2026/12/15\"，请按 YYYY-MM-DD 填写，如 2026-12-15"},
      {"昨天", "", "日期无效:\"昨天\"，请按 YYYY-MM-DD 填写，如 2026-12-15"},
      {"2026-12-15", "2026-12-01", "起始日期晚于结束日期"},
  };
  for (const auto& c : cases) {
    SearchFor("", c.from, c.to);
    // An invalid date empties the list instead of leaving the last result, which could be mistaken
    // for the answer.
    EXPECT_EQ(Rows(), 0) << c.from << " " << c.to;
    EXPECT_EQ(Status(), c.status);
  }
  // Nothing shown, nothing to export.
  exportPath_ = test::ArtifactsFolder(L"history") + L"/never.csv";
  window_->ExportShown();
  EXPECT_EQ(Status(), "没有可导出的号码");
  EXPECT_EQ(GetFileAttributesW(exportPath_.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(HistoryWindowTest, ExportsTheShownRowsToTheChosenFile) {
  Open(Services());
  exportPath_ = test::ArtifactsFolder(L"history") + L"/导出.csv";
  // A file left by an earlier run could otherwise make the checks below pass.
  RemoveFile(exportPath_);
  // Starting at 12-12 leaves A, B and C and hides D, whose number must then be absent from the
  // file.
  SearchFor("", "2026-12-12", "");
  window_->ExportShown();
  EXPECT_EQ(Status(), "已导出 3 个号码到 " + FromWideText(exportPath_, CP_UTF8));
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(exportPath_, 1 << 20, bytes), FileRead::Read);
  // rfind with position 0 can match only at the start, so this tests a prefix. The three bytes are
  // the UTF-8 byte order mark, by which spreadsheet programs recognise the encoding.
  EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF取号时间,项目ID,项目名称,", 0), 0u) << bytes.substr(0, 80);
  // A header and one line per shown number; a formula-looking SMS is defused.
  std::size_t lines = 0;
  // Steps over both characters of each line end, so the count is the number of finished lines: 1
  // header and 3 numbers.
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 4u);
  EXPECT_NE(bytes.find(",'=1+2 请点击链接,"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("13700000004"), std::string::npos) << "a number the search hides";

  // A cancelled choice writes nothing and says nothing new.
  const std::string before = Status();
  exportPath_.clear();
  window_->ExportShown();
  EXPECT_EQ(Status(), before);

  // A folder that does not exist: a failure the user can act on.
  exportPath_ = test::ArtifactsFolder(L"history") + L"/no-such-folder/x.csv";
  window_->ExportShown();
  EXPECT_EQ(Status(), "导出失败:找不到该文件夹");
}

TEST_F(HistoryWindowTest, ClearsOnlyWhenTheUserSaysYes) {
  Open(Services());
  {
    // The question is modal and blocks ClearHistory until it is closed, so the answerer has to be
    // in place before the call. The block ends it before the next one waits for a dialog with the
    // same caption.
    test::DialogAnswerer answer(L"#32770", ToWideText(kHistoryCaption), test::PressButton(IDNO));
    window_->ClearHistory();
    // Without this check the test would also pass if no question had been asked.
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(answer.SeenText(), ToWideText(kClearHistoryQuestion));
  }
  EXPECT_EQ(clearCalls_, 0);
  EXPECT_EQ(Rows(), 4);
  {
    test::DialogAnswerer answer(L"#32770", ToWideText(kHistoryCaption), test::PressButton(IDYES));
    window_->ClearHistory();
    ASSERT_TRUE(answer.Answered());
  }
  // Yes leads to the service, which clears the book and calls BookChanged; that empties the list
  // and resets both figures in the status.
  EXPECT_EQ(clearCalls_, 1);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(Status(), "共 0 个号码，显示 0 个");
}

TEST_F(HistoryWindowTest, RetentionComboShowsAndReportsTheChoice) {
  Open(Services());
  // The first selection comes from the retentionDays of 30 in the services.
  EXPECT_EQ(window_->ItemText("组合框_保留", window_->Selection("组合框_保留")), "保留30天");
  const struct {
    int position;
    const char* text;
    int days;
  } cases[] = {{0, "保留7天", 7}, {2, "保留90天", 90}, {3, "永久保留", 0}, {1, "保留30天", 30}};
  for (const auto& c : cases) {
    EXPECT_EQ(window_->ItemText("组合框_保留", c.position), c.text);
    Choose(*window_, "组合框_保留", c.position);
  }
  // The exact list also shows that opening the window reported nothing.
  EXPECT_EQ(retentionCalls_, (std::vector<int>{7, 90, 0, 30}));
}

TEST_F(HistoryWindowTest, FiguresViewsShowHandComputedRows) {
  Open(Services());
  Choose(*window_, "组合框_查看", 1);
  EXPECT_EQ(window_->View(), HistoryView::Delivery7);
  ASSERT_EQ(Rows(), 2);
  // 微信 without filters in 7 days: A (code after 60 s) and B (none).
  EXPECT_EQ(RowCells(List(), 0), (std::vector<std::string>{"1001 微信", "不限", "2", "1", "50%", "1分00秒"}));
  // C brought a message but no code and still counts as delivered, after 30 s. The filter gives it
  // a row of its own.
  EXPECT_EQ(RowCells(List(), 1), (std::vector<std::string>{"2002 支付宝", "归属地:广东", "1", "1", "100%", "30秒"}));

  Choose(*window_, "组合框_查看", 2);
  ASSERT_EQ(Rows(), 2);
  // D joins in 30 days: 2 of 3, the lower middle of 60 and 90 s.
  EXPECT_EQ(RowCells(List(), 0), (std::vector<std::string>{"1001 微信", "不限", "3", "2", "67%", "1分00秒"}));

  Choose(*window_, "组合框_查看", 3);
  // One row per local day with a number: 12-15, 12-13, 12-12 and 11-25. Days without one are left
  // out.
  ASSERT_EQ(Rows(), 4);
  EXPECT_EQ(RowCells(List(), 0), (std::vector<std::string>{"2026-12-15", "1", "0.50", ""}));
  EXPECT_EQ(RowCells(List(), 2), (std::vector<std::string>{"2026-12-12", "1", "1.20", ""}));

  // A number taken now follows into the figures shown.
  HistoryNumber e = Number("e@1", kNow - 10, "1001", "微信", "13600000005", "abc");
  ASSERT_TRUE(book_.Add(e));
  window_->BookChanged();
  EXPECT_EQ(RowCells(List(), 0), (std::vector<std::string>{"2026-12-15", "2", "0.50", "1"}));

  // The return to the list includes the number added while the figures were shown; 10 s before
  // 16:00:00 gives 15:59:50.
  Choose(*window_, "组合框_查看", 0);
  EXPECT_EQ(Rows(), 5);
  EXPECT_EQ(RowCells(List(), 0)[0], "2026-12-15 15:59:50");
}

TEST_F(HistoryWindowTest, BookChangesFollowTheSearchShown) {
  Open(Services());
  SearchFor("支付宝", "", "");
  ASSERT_EQ(Rows(), 1);
  HistoryNumber e = Number("e@1", kNow - 10, "2002", "支付宝", "13600000005", "1.20");
  ASSERT_TRUE(book_.Add(e));
  // This text matches nothing. If BookChanged read the box instead of repeating the last search,
  // the list would be empty rather than showing 2 rows.
  window_->SetText("编辑框_搜索", "typed, not searched yet");
  window_->BookChanged();
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(List(), 0, 2), "13600000005");
  EXPECT_EQ(Status(), "共 5 个号码，显示 2 个");
}

TEST_F(HistoryWindowTest, TabMovesThroughTheBoxesAndEscCloses) {
  Open(Services());
  // Other test programs share the desktop and may take the front for a
  // moment: the window is brought back until the box holds the focus.
  ASSERT_TRUE(test::PumpUntil(
      [&] {
        SetForegroundWindow(window_->Handle());
        window_->Focus("编辑框_搜索");
        PumpMessagesFor(20);
        return GetFocus() == window_->Control("编辑框_搜索");
      },
      5000));
  PressKey(window_->Handle(), GetFocus(), VK_TAB);
  EXPECT_EQ(GetFocus(), window_->Control("编辑框_从"));
  PressKey(window_->Handle(), GetFocus(), VK_TAB);
  EXPECT_EQ(GetFocus(), window_->Control("编辑框_到"));
  PressKey(window_->Handle(), GetFocus(), VK_ESCAPE);
  EXPECT_FALSE(window_->IsOpen());
  // It opens again, whole.
  ASSERT_TRUE(window_->Open());
  PumpMessagesFor(50);
  EXPECT_EQ(Rows(), 4);
}

TEST_F(HistoryWindowTest, LargerTextMakesTheRowsTallerAndTheColumnsWider) {
  std::vector<int> heights, firstWidths, expectedWidths;
  for (int textScale : {100, 150}) {
    HistoryWindowServices services = Services();
    services.textScale = textScale;
    Open(std::move(services));
    RECT row{};
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(List(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)));
    heights.push_back(row.bottom - row.top);
    firstWidths.push_back(ListView_GetColumnWidth(List(), 0));
    expectedWidths.push_back(TextScaled(window_->Px(126), textScale));
    // A view's columns are laid out again at the same text scale.
    window_->ShowView(HistoryView::SpendPerDay);
    EXPECT_EQ(ListView_GetColumnWidth(List(), 0), TextScaled(window_->Px(160), textScale)) << "text scale " << textScale;
    window_->ShowView(HistoryView::Numbers);
    if (textScale == 150) {
      EXPECT_TRUE(test::SaveWindowScreenshot(window_->Handle(), L"history-window-text-150"));
    }
    window_.reset();
  }
  EXPECT_GE(heights[1], heights[0] * 4 / 3) << heights[0] << " then " << heights[1];
  EXPECT_EQ(firstWidths, expectedWidths);
  EXPECT_GT(firstWidths[1], firstWidths[0]);
}

TEST_F(HistoryWindowTest, PlainScreenshot) {
  Open(Services());
  SearchFor("", "", "");
  // Gives the window time to finish painting before the picture is taken.
  test::PumpMessagesFor(200);
  EXPECT_TRUE(test::SaveWindowScreenshot(window_->Handle(), L"history-window-plain"));
}

class SkinnedHistoryWindowTest : public test::SkinTest {};

TEST_F(SkinnedHistoryWindowTest, SkinnedScreenshots) {
  engine_->SetCaptionPictureSource(&ProgramCaptionPictures);
  HistoryBook book;
  FillBook(book);
  // Only the services that drawing needs are filled in; this test never exports, clears or changes
  // the retention.
  HistoryWindowServices services;
  services.book = &book;
  services.unixNow = [] { return kNow; };
  services.utcOffsetSeconds = [] { return kOffset; };
  services.applySkin = [](HWND window) { ApplyWindowSkin(window, BackgroundPicture(), kMainVeilOpacity); };
  // The window is declared after the book it points to, so it is destroyed first.
  HistoryWindow window(std::move(services));
  ASSERT_TRUE(window.Open());
  Repaint(window.Handle());
  EXPECT_TRUE(test::SaveWindowScreenshot(window.Handle(), L"history-window-skinned"));
  // ShowView changes the view directly, without going through the combo as Choose does.
  window.ShowView(HistoryView::Delivery30);
  Repaint(window.Handle());
  EXPECT_TRUE(test::SaveWindowScreenshot(window.Handle(), L"history-window-skinned-delivery"));
}

}  // namespace
}  // namespace norvak
