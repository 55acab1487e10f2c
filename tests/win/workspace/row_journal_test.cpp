// The rows of the workspace kept for the next window of the same account:
// written as they change, offered back, refused when they cannot be trusted.
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "support/dialog_answer_win.h"
#include "support/screenshot_win.h"
#include "support/test_paths_win.h"
#include "web/wide_text_win.h"
#include "workspace/row_journal_file_win.h"
#include "workspace_fixture.h"

namespace norvak::test {
namespace {

constexpr const char* kPushedCodes[] = {"【青柠外卖】您的验证码是111111，10分钟内有效，请勿泄露。",
                                        "【青柠外卖】您的验证码是222222，10分钟内有效，请勿泄露。"};

class RowJournalTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    journalFolder_ = ArtifactsFolder(L"journal") + L"\\" +
                     ToWideText(testing::UnitTest::GetInstance()->current_test_info()->name());
    CreateDirectoryW(journalFolder_.c_str(), nullptr);
    for (const wchar_t* suffix : {L"", L".tmp"}) {
      const std::wstring path = JournalPath() + suffix;
      DeleteFileW(path.c_str());
      RemoveDirectoryW(path.c_str());
    }
  }

  // The window goes, and with it the quit that the last window's end
  // posts, which would end the next window's message box at once.
  void CloseWindow() {
    window_->Destroy();
    PumpMessagesFor(50);
  }

  std::wstring JournalPath() const { return RowJournalPath(journalFolder_, "tester"); }
  bool JournalExists() const { return GetFileAttributesW(JournalPath().c_str()) != INVALID_FILE_ATTRIBUTES; }

  std::string JournalBytes() const {
    std::ifstream file(std::filesystem::path(JournalPath()), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  std::vector<NumberRow> JournalRows() const {
    std::vector<NumberRow> rows;
    if (auto journal = DecodeRowJournal(JournalBytes())) {
      for (auto& row : journal->rows) rows.push_back(row.cells);
    }
    return rows;
  }
  std::vector<NumberRow> ListRows() {
    std::vector<NumberRow> rows(static_cast<std::size_t>(Rows()));
    for (int row = 0; row < Rows(); ++row) {
      for (int column = 0; column < kNumberColumnCount; ++column) rows[row][column] = Cell(row, column);
    }
    return rows;
  }

  // The window of a run that ends with this many numbers still waiting:
  // one number got its code first, the rest were taken just before the end.
  std::vector<NumberRow> RunThatEndsWithNumbersWaiting(int waiting) {
    OpenWindow();
    Take("12", 1);
    const std::string first = Cell(0, kNumberColumn);
    EXPECT_TRUE(simulator_->PushCode(first, "【青柠外卖】您的验证码是483920，10分钟内有效，请勿泄露。"));
    EXPECT_TRUE(PollUntil([&] { return !CellOf(first, kCodeColumn).empty(); }));
    // The code is on disk by the time it is on the screen.
    EXPECT_EQ(JournalRows(), ListRows());
    Take("12", waiting);
    EXPECT_EQ(JournalRows(), ListRows()) << "new rows are on disk as they show";
    std::vector<NumberRow> shown = ListRows();
    CloseWindow();
    EXPECT_EQ(JournalRows(), shown) << "closing the window keeps the rows";
    return shown;
  }
};

TEST_F(RowJournalTest, NumbersOfTheLastRunComeBackOnYesWithTheirCodesAndAreForgottenOnNo) {
  const std::vector<NumberRow> lastRun = RunThatEndsWithNumbersWaiting(2);
  ASSERT_EQ(lastRun.size(), 3u);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(simulator_->PushCode(lastRun[i][kNumberColumn], kPushedCodes[i]));
  {
    DialogAnswerer yes(L"#32770", L"提示", PressButton(IDYES));
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return yes.Answered() && Rows() == 3; }, 15000));
    EXPECT_EQ(yes.SeenText(), L"上次退出时还有2个号码在等待验证码，是否恢复？");
  }
  EXPECT_EQ(ListRows(), lastRun) << "every row as it was, in its order";
  EXPECT_TRUE(PollUntil([&] {
    return Cell(0, kCodeColumn) == kPushedCodes[0] && Cell(1, kCodeColumn) == kPushedCodes[1];
  })) << Cell(0, kStatusColumn);
  EXPECT_EQ(Cell(2, kCodeColumn), lastRun[2][kCodeColumn]);
  EXPECT_TRUE(SaveWindowScreenshot(window_->Handle(), L"workspace_rows_restored"));
  EXPECT_EQ(JournalRows(), ListRows());
  CloseWindow();

  // Every number finished: nothing to ask, nothing kept.
  {
    DialogAnswerer none(L"#32770", L"提示", PressButton(IDNO), 3000);
    OpenWindow();
    PumpMessagesFor(3500);
    EXPECT_FALSE(none.Answered());
  }
  EXPECT_EQ(Rows(), 0);
  EXPECT_FALSE(JournalExists());
  Take("12", 1);
  CloseWindow();

  {
    DialogAnswerer no(L"#32770", L"提示", PressButton(IDNO));
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return no.Answered(); }, 15000));
    EXPECT_EQ(no.SeenText(), L"上次退出时还有1个号码在等待验证码，是否恢复？");
  }
  PumpMessagesFor(300);
  EXPECT_EQ(Rows(), 0);
  EXPECT_FALSE(JournalExists());
}

TEST_F(RowJournalTest, ReleasedRowsLeaveTheJournalWithTheList) {
  OpenWindow();
  Take("12", 3);
  window_->NumberList().SelectRow(1);
  window_->RunRowCommand(kReleaseCommand);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(JournalRows(), ListRows());
  Click("按钮6");  // 释放所有号码
  ASSERT_EQ(Rows(), 0);
  EXPECT_FALSE(JournalExists());
}

TEST_F(RowJournalTest, AJournalThatCannotBeReadRestoresNothingAndIsReportedOnce) {
  RowJournal others;
  others.accountTag = JournalAccountTag("demouser");
  others.rows.push_back({{"接收短信", "12", "准备开始取码", "13800138000", "", "", "", "k1", ""}, 1});
  const std::string good = [&] {
    RowJournal own = others;
    own.accountTag = JournalAccountTag("tester");
    return EncodeRowJournal(own);
  }();
  struct Case {
    const char* what;
    std::string bytes;
  } const cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() - 10)},
      {"garbage", std::string("\0\xff\xfe garbage \r\n\x1a", 14)},
      {"10 MiB", std::string(10u << 20, 'x')},
      {"another account's", EncodeRowJournal(others)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(std::filesystem::path(JournalPath()), std::ios::binary | std::ios::trunc) << c.bytes;
    DialogAnswerer none(L"#32770", L"提示", PressButton(IDYES), 1500);
    OpenWindow();
    PumpMessagesFor(300);
    EXPECT_EQ(window_->Text("编辑框_提示"), kJournalUnreadableStatus);
    EXPECT_EQ(Rows(), 0);
    CloseWindow();
    OpenWindow();
    PumpMessagesFor(300);
    EXPECT_EQ(window_->Text("编辑框_提示"), "") << "said once";
    CloseWindow();
    EXPECT_FALSE(none.Answered());
  }
}

TEST_F(RowJournalTest, ASecondWindowOfTheAccountNeitherRestoresNorWritesTheJournal) {
  OpenWindow();
  Take("12", 2);
  const std::vector<NumberRow> first = ListRows();

  MainWindow second(Services());
  ASSERT_TRUE(second.Open());
  PumpMessagesFor(500);
  EXPECT_EQ(second.Text("编辑框_提示"), kJournalHeldStatus);
  EXPECT_EQ(second.NumberList().RowCount(), 0);
  second.AddNumberRow("1", "12", "13900139000");
  EXPECT_EQ(JournalRows(), first) << "the first window's journal stands";
  second.Destroy();

  CloseWindow();
  EXPECT_EQ(JournalRows(), first);
}

TEST_F(RowJournalTest, AJournalThatCannotBeWrittenLeavesTheWorkspaceWorkingAndIsReportedOnce) {
  // The journal's name taken by a folder: no file can replace it.
  ASSERT_TRUE(CreateDirectoryW(JournalPath().c_str(), nullptr));
  OpenWindow();
  PumpMessagesFor(300);
  window_->SetText("编辑框_提示", "");
  Take("12", 1);
  EXPECT_EQ(window_->Text("编辑框_提示"), kJournalUnwritableStatus);
  window_->SetText("编辑框_提示", "");
  Take("12", 1);
  EXPECT_EQ(window_->Text("编辑框_提示"), "") << "said once";
  EXPECT_EQ(Rows(), 2);
  CloseWindow();
  RemoveDirectoryW(JournalPath().c_str());

  // A folder that cannot be made: said at the start, the workspace goes on.
  const std::wstring file = journalFolder_ + L"\\not-a-folder";
  std::ofstream(std::filesystem::path(file)) << "x";
  journalFolder_ = file + L"\\journal";
  OpenWindow();
  PumpMessagesFor(300);
  EXPECT_EQ(window_->Text("编辑框_提示"), kJournalUnwritableStatus);
  window_->SetText("编辑框_提示", "");
  Take("12", 1);
  EXPECT_EQ(window_->Text("编辑框_提示"), "");
}

}  // namespace
}  // namespace norvak::test
