// The account's history filled by the real window: numbers taken, codes
// received and ends, kept across windows sealed on disk, shown beside the
// take button and in the history window.
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "history/history_file_win.h"
#include "history/history_record.h"
#include "support/screenshot_win.h"
#include "support/test_paths_win.h"
#include "web/wide_text_win.h"
#include "workspace_fixture.h"

namespace norvak::test {
namespace {

// Has two numbers, 483920 and the 10 of its ten minutes, so the bestCode check below shows that
// the right one was picked.
constexpr const char* kCode = "【青柠外卖】您的验证码是483920，10分钟内有效，请勿泄露。";

class HistoryFeedTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    // The folder carries the running test's name and is emptied first, so tests share no history
    // and a rerun does not start from the last run's file.
    journalFolder_ = ArtifactsFolder(L"history-feed") + L"\\" +
                     ToWideText(testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(std::filesystem::path(journalFolder_));
    CreateDirectoryW(journalFolder_.c_str(), nullptr);
  }

  // The history may still be loading when the window is open, so tests pump here until that ends.
  // Any state but Loading will do, since a damaged file has to get through here too.
  void OpenLoaded() {
    OpenWindow();
    ASSERT_TRUE(window_->History());
    ASSERT_TRUE(PumpUntil([&] { return window_->History()->CurrentState() != HistoryStore::State::Loading; }, 10000));
  }
  void CloseWindow() {
    window_->Destroy();
    PumpMessagesFor(50);
  }
  const HistoryBook& Book() { return window_->History()->Book(); }
  std::wstring HistoryPath() const { return HistoryFilePath(journalFolder_, "tester"); }
  // A file that cannot be opened reads as an empty string, so callers assert that there are bytes
  // first; a missing file would otherwise pass the search for readable secrets.
  static std::string FileBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
};

TEST_F(HistoryFeedTest, TakesCodesAndEndsAreKeptAcrossWindowsAndSealedOnDisk) {
  OpenLoaded();
  Take("12", 2);
  const std::string coded = Cell(0, kNumberColumn), released = Cell(1, kNumberColumn);
  ASSERT_EQ(Book().Size(), 2u);
  const HistoryNumber& first = Book().At(0);
  EXPECT_EQ(first.number, coded) << "the topmost row is the newest number";
  EXPECT_EQ(first.projectId, "12");
  EXPECT_EQ(first.projectName, "青柠外卖");
  EXPECT_EQ(first.price, "0.50");
  EXPECT_EQ(first.typeCode, "1");
  EXPECT_EQ(FilterCombination(first.filters), "不限");

  ASSERT_TRUE(simulator_->PushCode(coded, kCode));
  ASSERT_TRUE(PollUntil([&] { return !CellOf(coded, kCodeColumn).empty(); }));
  PumpMessagesFor(100);
  // The same SMS answered on every pass is one message.
  PollUntil([] { return false; }, 1500);
  const HistoryNumber* withCode = Book().Find(Book().At(0).id);
  ASSERT_TRUE(withCode);
  ASSERT_EQ(withCode->messages.size(), 1u);
  EXPECT_EQ(withCode->messages[0].text, kCode);
  EXPECT_EQ(withCode->messages[0].bestCode, "483920");
  EXPECT_FALSE(withCode->messages[0].voice);

  window_->NumberList().SelectRow(1);
  window_->RunRowCommand(kReleaseCommand);
  ASSERT_EQ(Book().At(1).end, HistoryEnd::Released);
  EXPECT_GT(Book().At(1).endedAtUnixSeconds, 0);
  // One of the two numbers got a code and the other was released without one: 1 of 2 is 50%. The
  // median depends on how fast the run was, so the line is compared up to there.
  EXPECT_EQ(window_->DeliveryLineShown().rfind("近7天: 成功率 50%，中位 ", 0), 0u) << window_->DeliveryLineShown();
  EXPECT_EQ(window_->Text("透明标签4"), window_->DeliveryLineShown());
  EXPECT_TRUE(SaveWindowScreenshot(window_->Handle(), L"workspace_delivery_line"));

  // Another choice that never delivered says so.
  ASSERT_TRUE(ChooseProject("123"));
  // Windows sends CBN_SELCHANGE for a user's pick but not for a selection set by message, so the
  // test sends it to make the window refresh the line.
  SendMessageW(window_->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_->Control("组合框1")), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(window_->Control("组合框1")));
  EXPECT_EQ(window_->DeliveryLineShown(), "近7天: 暂无记录");

  Click("按钮6");  // no restore question when the window opens again
  // Copies, because Book() is a reference into the open window's store and the window is closed
  // next.
  std::vector<HistoryNumber> kept{Book().At(0), Book().At(1)};
  CloseWindow();
  const std::string onDisk = FileBytes(HistoryPath());
  ASSERT_FALSE(onDisk.empty());
  for (const std::string& secret : {coded, released, std::string("483920"), std::string("青柠外卖")}) {
    EXPECT_EQ(onDisk.find(secret), std::string::npos) << "readable on disk: " << secret;
  }
  EXPECT_EQ(HistoryPath().find(L"tester"), std::wstring::npos);

  OpenLoaded();
  ASSERT_EQ(Book().Size(), 2u);
  EXPECT_EQ(Book().At(0), kept[0]);
  EXPECT_EQ(Book().At(1), kept[1]);
}

TEST_F(HistoryFeedTest, TheHistoryWindowOpensFromTheMainWindowAndTheTrayMenuAndExports) {
  OpenLoaded();
  Take("12", 3);
  window_->RunTrayCommand(kTrayHistoryCommand);
  HistoryWindow* history = window_->HistoryWindowShown();
  ASSERT_TRUE(history && history->IsOpen());
  EXPECT_EQ(ListView_GetItemCount(history->Control("超级列表框_历史")), 3);
  history->Destroy();
  PumpMessagesFor(50);

  // The link beside the take button opens it again, and it follows new numbers.
  SendMessageW(window_->Control("透明标签5"), WM_LBUTTONDOWN, MK_LBUTTON, 0);
  // The pointer from the first opening is used again: destroying the history window ends its HWND,
  // not the object, and the link reopens the same one.
  ASSERT_TRUE(history->IsOpen());
  Take("12", 1);
  EXPECT_EQ(ListView_GetItemCount(history->Control("超级列表框_历史")), 4);

  historyExportFile_ = journalFolder_ + L"\\export.csv";
  history->ExportShown();
  const std::string csv = FileBytes(historyExportFile_);
  ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
  EXPECT_NE(csv.find(Cell(0, kNumberColumn)), std::string::npos);
  EXPECT_TRUE(SaveWindowScreenshot(history->Handle(), L"history_from_workspace"));
  const HWND historyHandle = history->Handle();
  CloseWindow();
  EXPECT_FALSE(IsWindow(historyHandle)) << "the history window goes with the main window";
}

TEST_F(HistoryFeedTest, ADamagedHistoryIsKeptAsideAndAHeldOneIsReadOnceFree) {
  // Every number released before each close: no restore question comes between.
  OpenLoaded();
  Take("12", 1);
  Click("按钮6");
  CloseWindow();
  const std::wstring path = HistoryPath();
  const std::string good = FileBytes(path);
  ASSERT_FALSE(good.empty());

  {
    // Share mode 0 refuses all other opens while this handle lives, so the window stays in Loading
    // until the block ends and a later attempt can read the file.
    FileHandle backup(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(backup);
      OpenWindow();
      PumpMessagesFor(1500);
      EXPECT_EQ(window_->History()->CurrentState(), HistoryStore::State::Loading);
      // Taken while the file is unread: loading must join it to the 1 number on disk, giving the 2
      // expected below, and lose neither.
      Take("12", 1);
    }
  ASSERT_TRUE(PumpUntil([&] { return window_->History()->CurrentState() == HistoryStore::State::Ready; }, 10000));
  EXPECT_EQ(Book().Size(), 2u) << "what was kept, and the number taken meanwhile";
  Click("按钮6");
  CloseWindow();

  std::string damaged = FileBytes(path);
  // Inside the first record, the snapshot: nothing of the file can be trusted.
  damaged[std::string_view("norvak-history-sealed 1\n").size() + 4 + 16] ^= 0x20;
  // The temporary stream closes at the end of the statement, so the changed bytes are on disk
  // before the window opens. The header line is 24 bytes long, which puts the one flipped bit in
  // the byte at offset 24 + 4 + 16 = 44.
  std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc) << damaged;
  OpenLoaded();
  EXPECT_EQ(window_->Text("编辑框_提示"), kHistoryDamagedStatus);
  EXPECT_EQ(FileBytes(path + L".bad-1"), damaged);
  EXPECT_EQ(Book().Size(), 0u);
}

}  // namespace
}  // namespace norvak::test
