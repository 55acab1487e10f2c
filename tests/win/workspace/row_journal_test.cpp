// The rows of the workspace kept for the next window of the same account:
// written as they change, offered back, refused when they cannot be trusted.
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "storage/user_protection_win.h"
#include "support/dialog_answer_win.h"
#include "support/screenshot_win.h"
#include "support/test_paths_win.h"
#include "web/wide_text_win.h"
#include "workspace/row_journal_file_win.h"
#include "workspace_fixture.h"

namespace norvak::test {
namespace {

// Two texts that differ in their digits, so a code that lands in the wrong row shows as a
// mismatch.
constexpr const char* kPushedCodes[] = {"【青柠外卖】您的验证码是111111，10分钟内有效，请勿泄露。",
                                        "【青柠外卖】您的验证码是222222，10分钟内有效，请勿泄露。"};

// The tests compare two views of the same rows: JournalRows, decoded from the file on disk, and
// ListRows, read from the open window. Files that stand in for an earlier run are put in place
// before OpenWindow, or while the window is still retrying.
class RowJournalTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    // The folder carries the running test's name, so tests don't find each other's journals.
    // Services() passes journalFolder_ on when a window is made, so it has to be set before
    // OpenWindow.
    journalFolder_ = ArtifactsFolder(L"journal") + L"\\" +
                     ToWideText(testing::UnitTest::GetInstance()->current_test_info()->name());
    CreateDirectoryW(journalFolder_.c_str(), nullptr);
    legacyJournalFolder_ = journalFolder_ + L"\\roaming";
    CreateDirectoryW(legacyJournalFolder_.c_str(), nullptr);
    for (const std::wstring& path : {JournalPath(), JournalPath() + L".tmp", LegacyPath(), JournalPath() + L".bad-1",
                                     JournalPath() + L".bad-2"}) {
      // Both calls are made because one test puts a folder under the journal's name. The call that
      // doesn't fit what is there simply fails, and so do both when nothing is there.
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

  // The account must be the one Services() gives the window, or the tests would look at a
  // different file from the one the window uses.
  std::wstring JournalPath() const { return RowJournalPath(journalFolder_, "tester"); }
  std::wstring LegacyPath() const { return LegacyRowJournalPath(legacyJournalFolder_, "tester"); }
  // True for a folder as well as for a file, since both have attributes.
  static bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
  bool JournalExists() const { return Exists(JournalPath()); }

  // Binary mode matters: text mode would turn a carriage return and line feed into one character,
  // and damaged bytes would no longer compare equal. A file that can't be opened reads as an empty
  // string.
  static std::string FileBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  static void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    // The temporary stream closes the file at the end of the statement, so a window opened next
    // finds it complete and not in use.
    std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string Sealed(const std::string& plain) {
    return SealedFileBytes(plain, kRowJournalPurpose).value_or("");
  }
  std::string JournalBytes() const {
    std::string plain;
    OpenSealedFileBytes(FileBytes(JournalPath()), kRowJournalPurpose, plain);
    return plain;
  }
  // Keeps the cells and drops the number stored beside them, which the list doesn't show, so the
  // result compares directly with ListRows. A journal that doesn't decode gives no rows, just as
  // an empty one would; tests that expect no journal at all ask JournalExists instead.
  std::vector<NumberRow> JournalRows() const {
    std::vector<NumberRow> rows;
    if (auto journal = DecodeRowJournal(JournalBytes())) {
      for (auto& row : journal->rows) rows.push_back(row.cells);
    }
    return rows;
  }
  std::string Status() { return window_->Text("编辑框_提示"); }
  // The journal of a run that was killed with two numbers waiting.
  static RowJournal KilledRun() {
    RowJournal journal;
    // The tag ties the journal to its account. Replacing it is all it takes to make another
    // account's journal.
    journal.accountTag = JournalAccountTag("tester");
    journal.rows.push_back({{"接收短信", "12", "准备开始取码", "13800138001", "", "", "", "k1", ""}, 1765700000});
    journal.rows.push_back({{"接收短信", "12", "准备开始取码", "13800138002", "", "", "", "k2", ""}, 1765700001});
    return journal;
  }
  // Opens the file as another program would that shares it with nobody.
  static FileHandle HoldWithoutSharing(const std::wstring& path) {
    // A share mode of 0 makes other attempts to open the file fail until the returned handle is
    // closed, so the caller must keep the handle for as long as the file is to stay blocked.
    return FileHandle(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  }
  // Copies all the columns, so a comparison covers whole rows and their order, not just the
  // numbers.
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
    // New rows go in above older ones. With waiting = 2 the returned list has three rows: the
    // waiting numbers at 0 and 1, and the one that got its code at 2.
    OpenWindow();
    Take("12", 1);
    const std::string first = Cell(0, kNumberColumn);
    EXPECT_TRUE(simulator_->PushCode(first, "【青柠外卖】您的验证码是483920，10分钟内有效，请勿泄露。"));
    EXPECT_TRUE(PollUntil([&] { return !CellOf(first, kCodeColumn).empty(); }));
    // The code is on disk by the time it is on the screen.
    EXPECT_EQ(JournalRows(), ListRows());
    Take("12", waiting);
    EXPECT_EQ(JournalRows(), ListRows()) << "new rows are on disk as they show";
    // The list has to be read before the window goes; afterwards the file is what is left to
    // compare with it.
    std::vector<NumberRow> shown = ListRows();
    CloseWindow();
    EXPECT_EQ(JournalRows(), shown) << "closing the window keeps the rows";
    return shown;
  }
};

TEST_F(RowJournalTest, NumbersOfTheLastRunComeBackOnYesWithTheirCodesAndAreForgottenOnNo) {
  const std::vector<NumberRow> lastRun = RunThatEndsWithNumbersWaiting(2);
  ASSERT_EQ(lastRun.size(), 3u);
  // The codes are pushed while no window is open, so they can show up later only if the restored
  // rows are polled again.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(simulator_->PushCode(lastRun[i][kNumberColumn], kPushedCodes[i]));
  {
    // The answerer has to exist before the window opens, because the question may come up during
    // the opening and would hold it until answered.
    DialogAnswerer yes(L"#32770", L"提示", PressButton(IDYES));
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return yes.Answered() && Rows() == 3; }, 15000));
    // Three rows come back but the question says 2: the row that already has its code is restored
    // without being counted as waiting.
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
    // Pumping for 3500 ms outlasts the 3000 given to the answerer, so a question that came late
    // would still be noticed.
    PumpMessagesFor(3500);
    EXPECT_FALSE(none.Answered());
  }
  EXPECT_EQ(Rows(), 0);
  // The file held three finished rows when the last window closed. With none of them waiting, the
  // next start removes it.
  EXPECT_FALSE(JournalExists());
  Take("12", 1);
  CloseWindow();

  {
    DialogAnswerer no(L"#32770", L"提示", PressButton(IDNO));
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return no.Answered(); }, 15000));
    EXPECT_EQ(no.SeenText(), L"上次退出时还有1个号码在等待验证码，是否恢复？");
  }
  // Gives rows restored by mistake after a No the time to appear before the list is checked.
  PumpMessagesFor(300);
  EXPECT_EQ(Rows(), 0);
  EXPECT_FALSE(JournalExists());
}

TEST_F(RowJournalTest, ReleasedRowsLeaveTheJournalWithTheList) {
  OpenWindow();
  Take("12", 3);
  // The middle row of three is released, so the comparison also shows that the rows around it keep
  // their order in the file.
  window_->NumberList().SelectRow(1);
  window_->RunRowCommand(kReleaseCommand);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(JournalRows(), ListRows());
  Click("按钮6");  // 释放所有号码
  ASSERT_EQ(Rows(), 0);
  // An empty list leaves no file behind, rather than a journal without rows.
  EXPECT_FALSE(JournalExists());
}

TEST_F(RowJournalTest, AJournalThatCannotBeReadIsKeptAsideRestoresNothingAndIsReportedOnce) {
  RowJournal others = KilledRun();
  others.accountTag = JournalAccountTag("demouser");
  const std::string good = EncodeRowJournal(KilledRun());
  // The cases break different layers: some spoil the sealed bytes, others seal a text that is
  // itself cut short, meaningless or tagged for another account. The garbage passes its length
  // because it starts with a zero byte, where a plain C string would end.
  struct Case {
    const char* what;
    std::string bytes;
  } const cases[] = {
      {"empty", ""},
      {"a journal of the earlier form in the new place", good},
      {"truncated", Sealed(good).substr(0, Sealed(good).size() - 10)},
      {"sealed, then truncated inside", Sealed(good.substr(0, good.size() - 10))},
      {"garbage", std::string("\0\xff\xfe garbage \r\n\x1a", 14)},
      {"sealed garbage", Sealed("garbage")},
      {"10 MiB", std::string(10u << 20, 'x')},
      {"another account's", Sealed(EncodeRowJournal(others))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(JournalPath(), c.bytes);
    // Frees the first name, so each case is put aside as .bad-1, where the check below looks for
    // it.
    DeleteFileW((JournalPath() + L".bad-1").c_str());
    DialogAnswerer none(L"#32770", L"提示", PressButton(IDYES), 1500);
    OpenWindow();
    PumpMessagesFor(300);
    EXPECT_EQ(Status(), kJournalUnreadableStatus);
    EXPECT_EQ(Rows(), 0);
    CloseWindow();
    EXPECT_EQ(FileBytes(JournalPath() + L".bad-1"), c.bytes) << "kept aside as it was, never deleted";
    // The unreadable file has been moved away by now, so this second start has nothing to report.
    OpenWindow();
    PumpMessagesFor(300);
    EXPECT_EQ(Status(), "") << "said once";
    CloseWindow();
    EXPECT_FALSE(none.Answered());
  }
  // Three kept at most: the oldest gives way.
  DeleteFileW((JournalPath() + L".bad-1").c_str());
  for (int i = 0; i < 4; ++i) {
    WriteFileBytes(JournalPath(), "damaged " + std::to_string(i));
    OpenWindow();
    CloseWindow();
  }
  // With the names free, journals 0, 1 and 2 go to .bad-1, .bad-2 and .bad-3. Journal 3 then takes
  // the place of 0, the oldest, which leaves 3, 1, 2.
  EXPECT_EQ(FileBytes(JournalPath() + L".bad-1"), "damaged 3");
  EXPECT_EQ(FileBytes(JournalPath() + L".bad-2"), "damaged 1");
  EXPECT_EQ(FileBytes(JournalPath() + L".bad-3"), "damaged 2");
  EXPECT_FALSE(Exists(JournalPath() + L".bad-4"));
}

TEST_F(RowJournalTest, AJournalHeldOpenByAnotherProgramAtTheStartIsAskedAboutOnceItComesFree) {
  WriteFileBytes(JournalPath(), Sealed(EncodeRowJournal(KilledRun())));
  FileHandle scanner = HoldWithoutSharing(JournalPath());
  ASSERT_TRUE(scanner);
  DialogAnswerer yes(L"#32770", L"提示", PressButton(IDYES));
  OpenWindow();
  // The fixture sets retry waits of 200 and 400 ms, so 1500 ms leaves room for more than one
  // attempt on the held file.
  PumpMessagesFor(1500);
  EXPECT_EQ(Status(), kJournalBusyStatus);
  EXPECT_FALSE(yes.Answered()) << "nothing to ask about before the journal is read";
  // A number taken meanwhile is shown, and the held journal is not written over.
  Take("12", 1);
  ASSERT_EQ(Rows(), 1);
  const std::string takenMeanwhile = Cell(0, kNumberColumn);
  scanner.Reset();
  // No messages have been pumped since the release, so the window has had no turn to retry. Two
  // rows here mean that taking a number wrote nothing over the journal.
  EXPECT_EQ(JournalRows().size(), 2u) << "the killed run's journal stands";
  ASSERT_TRUE(PumpUntil([&] { return yes.Answered() && Rows() == 3; }, 15000));
  EXPECT_EQ(yes.SeenText(), L"上次退出时还有2个号码在等待验证码，是否恢复？");
  // Restored rows go under the ones already listed, so the number taken meanwhile stays on top.
  EXPECT_EQ(Cell(0, kNumberColumn), takenMeanwhile);
  EXPECT_EQ(Cell(1, kNumberColumn), "13800138001");
  EXPECT_EQ(Cell(2, kNumberColumn), "13800138002");
  EXPECT_EQ(JournalRows(), ListRows()) << "all three kept";
}

TEST_F(RowJournalTest, AJournalRefusedToUsIsTriedAgainNotTakenForDamage) {
  // A folder under the journal's name: opening it is refused, as an access
  // right would refuse it.
  ASSERT_TRUE(CreateDirectoryW(JournalPath().c_str(), nullptr));
  OpenWindow();
  PumpMessagesFor(600);
  EXPECT_EQ(Status(), kJournalBusyStatus);
  // A refusal says nothing about the content, so the journal must not be put aside as a damaged
  // one would be.
  EXPECT_FALSE(Exists(JournalPath() + L".bad-1"));
  ASSERT_TRUE(RemoveDirectoryW(JournalPath().c_str()));
  // The real journal replaces the folder while the window is running; the window's own retry has
  // to find it without a restart.
  WriteFileBytes(JournalPath(), Sealed(EncodeRowJournal(KilledRun())));
  DialogAnswerer yes(L"#32770", L"提示", PressButton(IDYES));
  ASSERT_TRUE(PumpUntil([&] { return yes.Answered() && Rows() == 2; }, 15000));
}

TEST_F(RowJournalTest, AJournalOfALaterVersionIsNeitherRestoredNorWritten) {
  const std::string later = Sealed("norvak-row-journal 2\nwhatever comes next\n");
  // The later version is tried in both places it can show: in the journal's text inside a seal
  // that opens, and in the header of the seal itself.
  for (const std::string& bytes : {later, std::string("norvak-sealed 2\nsealed some other way")}) {
    WriteFileBytes(JournalPath(), bytes);
    DialogAnswerer none(L"#32770", L"提示", PressButton(IDYES), 1500);
    OpenWindow();
    PumpMessagesFor(300);
    EXPECT_EQ(Status(), kJournalNewerStatus);
    // Taking a number and closing the window are moments at which a journal is normally written,
    // so the file is compared after both.
    Take("12", 1);
    EXPECT_EQ(Rows(), 1);
    CloseWindow();
    EXPECT_FALSE(none.Answered());
    EXPECT_EQ(FileBytes(JournalPath()), bytes) << "left as it was";
  }
}

TEST_F(RowJournalTest, AJournalOfTheEarlierFormIsReadOnceAndLivesOnSealed) {
  // Written unsealed and under the legacy path, where the window has to look when the new place is
  // empty.
  WriteFileBytes(LegacyPath(), EncodeRowJournal(KilledRun()));
  {
    DialogAnswerer yes(L"#32770", L"提示", PressButton(IDYES));
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return yes.Answered() && Rows() == 2; }, 15000));
  }
  EXPECT_FALSE(Exists(LegacyPath())) << "gone once its rows are in the new form";
  EXPECT_EQ(JournalRows(), ListRows());
  const std::string onDisk = FileBytes(JournalPath());
  EXPECT_EQ(onDisk.find("13800138001"), std::string::npos) << "no number readable on disk";
  EXPECT_EQ(JournalPath().find(L"tester"), std::wstring::npos);
  // The two paths lie in different folders and would differ anyway, so only the last part of each
  // is compared.
  auto fileName = [](const std::wstring& path) { return path.substr(path.rfind(L'\\') + 1); };
  EXPECT_NE(fileName(JournalPath()), fileName(LegacyPath())) << "the name is keyed, not the account's plain digest";
}

TEST_F(RowJournalTest, ASecondWindowWaitsForTheJournalAndTakesItOverWhenTheFirstCloses) {
  OpenWindow();
  Take("12", 2);
  const std::vector<NumberRow> first = ListRows();

  // Made from the same services, so both windows have the same account and folder and compete for
  // one journal.
  MainWindow second(Services());
  ASSERT_TRUE(second.Open());
  PumpMessagesFor(600);
  EXPECT_EQ(second.Text("编辑框_提示"), kJournalHeldStatus);
  EXPECT_EQ(second.NumberList().RowCount(), 0);
  // Puts a row straight into the second window's list, giving it something to save while the first
  // window still holds the journal.
  second.AddNumberRow("1", "12", "13900139000");
  PumpMessagesFor(600);
  EXPECT_EQ(JournalRows(), first) << "the first window's journal stands while it is open";

  CloseWindow();
  // The 2 counts the rows taken over from the first window, not the three then listed.
  ASSERT_TRUE(PumpUntil([&] { return second.Text("编辑框_提示") == JournalTakenOverStatus(2); }, 5000))
      << second.Text("编辑框_提示");
  ASSERT_EQ(second.NumberList().RowCount(), 3);
  EXPECT_EQ(second.NumberList().Cell(0, kNumberColumn), "13900139000");
  std::vector<NumberRow> kept = JournalRows();
  ASSERT_EQ(kept.size(), 3u) << "both windows' numbers kept";
  EXPECT_EQ(kept[1][kNumberColumn], first[0][kNumberColumn]);
  EXPECT_EQ(kept[2][kNumberColumn], first[1][kNumberColumn]);
  // TearDown knows only window_, so this window must be destroyed here and its closing messages
  // pumped.
  second.Destroy();
  PumpMessagesFor(50);
}

TEST_F(RowJournalTest, AFailedWriteIsRetriedUntilItSucceedsAndSaidWhileTheJournalIsBehind) {
  OpenWindow();
  Take("12", 1);
  ASSERT_TRUE(JournalExists());
  {
    FileHandle backup = HoldWithoutSharing(JournalPath());
    ASSERT_TRUE(backup);
    Take("12", 1);
    EXPECT_EQ(Rows(), 2) << "paid-for rows show although not on disk";
    EXPECT_EQ(Status(), kJournalUnwritableStatus);
    // Emptying the line first shows that the next message is new and not the old one still
    // standing.
    window_->SetText("编辑框_提示", "");
    Take("12", 1);
    EXPECT_EQ(Status(), kJournalUnwritableStatus) << "said again, not once per window";
    PumpMessagesFor(700);
    EXPECT_EQ(Status(), kJournalUnwritableStatus) << "retries that fail keep saying so";
  }
  // The scope has closed the blocking handle, so the next retry can write, and it must save the
  // rows of all three takes.
  ASSERT_TRUE(PumpUntil([&] { return Status() == kJournalSavedAgainStatus; }, 5000)) << Status();
  EXPECT_EQ(JournalRows(), ListRows());
  CloseWindow();

  // A folder that cannot be made: said at the start, the workspace goes on.
  const std::wstring file = journalFolder_ + L"\\not-a-folder";
  // An ordinary file stands where a parent folder would be needed, so no folder can be created
  // beneath it.
  std::ofstream(std::filesystem::path(file)) << "x";
  journalFolder_ = file + L"\\journal";
  OpenWindow();
  PumpMessagesFor(300);
  EXPECT_EQ(Status(), kJournalUnwritableStatus);
  window_->SetText("编辑框_提示", "");
  Take("12", 1);
  // Unlike the held file above, a journal that had no folder from the start brings no new message
  // when a number is taken.
  EXPECT_EQ(Status(), "");
}

}  // namespace
}  // namespace norvak::test
