// Numbers that wait for their code when the client process is killed come
// back at its next start: the real program, driven from outside.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_versions.h"
#include "support/client_process_win.h"
#include "support/screenshot_win.h"
#include "support/simulator_control_win.h"
#include "support/test_paths_win.h"
#include "ui/form_window_win.h"
#include "web/wide_text_win.h"
#include "workspace/main_layout.h"
#include "workspace/number_row.h"
#include "workspace/row_journal_file_win.h"

namespace norvak::test {
namespace {

const std::wstring kWorkspaceCaption = L"客户端      " + CaptionVersion();

// The workspace window of a client process, used through its controls.
class RemoteWorkspace {
 public:
  explicit RemoteWorkspace(HWND window) : window_(window) {}

  HWND List() const { return Control("超级列表框_模式"); }
  int Rows() const { return static_cast<int>(SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0)); }
  std::string Cell(int row, int column) const { return FromWideText(RemoteListCell(List(), row, column), CP_UTF8); }

  // Takes numbers of the first project the account lists; true once they show.
  bool Take(int count) {
    HWND projects = Control("组合框1");
    // Item 0 is the prompt "请选择项目"; the account's projects follow.
    if (!PumpUntil([&] { return SendMessageW(projects, CB_GETCOUNT, 0, 0) > 1; }, 20000)) return false;
    SendMessageW(projects, CB_SETCURSEL, 1, 0);
    const std::wstring countText = std::to_wstring(count);
    SendMessageW(Control("编辑框2"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(countText.c_str()));
    const int before = Rows();
    const int take = ControlIdOf(MainLayout(), "按钮4");
    PostMessageW(window_, WM_COMMAND, MAKEWPARAM(take, BN_CLICKED), reinterpret_cast<LPARAM>(Control("按钮4")));
    return PumpUntil([&] { return Rows() == before + count; }, 20000);
  }

  std::vector<NumberRow> ShownRows() const {
    std::vector<NumberRow> rows(static_cast<std::size_t>(Rows()));
    for (int row = 0; row < Rows(); ++row) {
      for (int column = 0; column < kNumberColumnCount; ++column) rows[row][column] = Cell(row, column);
    }
    return rows;
  }

 private:
  HWND Control(std::string_view name) const { return ControlById(window_, ControlIdOf(MainLayout(), name)); }

  HWND window_;
};

class ClientJournalTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(SimulatorOrigin().empty());
    simulator_ = std::make_unique<SimulatorControl>(SimulatorOrigin());
    ASSERT_TRUE(simulator_->Reset());
    const std::wstring folder = ArtifactsFolder(L"client-journal");
    settingsPath_ = folder + L"\\quillFox.ini";
    dataFolder_ = folder + L"\\data";
    DeleteFileW(settingsPath_.c_str());
    DeleteFileW(JournalPath().c_str());
    // Signed in by the remembered account, as a user with automatic login.
    RememberTesterLogin(settingsPath_);
  }

  std::wstring Arguments() const {
    return L"--api-origin=" + ToWideText(SimulatorOrigin()) + L" --settings-file=\"" + settingsPath_ +
           L"\" --data-folder=\"" + dataFolder_ + L"\"";
  }
  std::wstring JournalPath() const {
    CreateDirectoryW(dataFolder_.c_str(), nullptr);
    return RowJournalPath(dataFolder_, "tester");
  }

  // Starts the client and answers its question about the last run's numbers.
  HWND StartAnswering(ClientProcess& client, int button, std::wstring& question) {
    HWND box = client.WaitForWindow(L"提示", 30000);
    if (!box) return nullptr;
    question = MessageBoxText(box);
    EXPECT_TRUE(SaveWindowScreenshot(box, L"client_journal_question"));
    PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
    return client.WaitForWindow(kWorkspaceCaption, 10000);
  }

  std::unique_ptr<SimulatorControl> simulator_;
  std::wstring settingsPath_;
  std::wstring dataFolder_;
};

TEST_F(ClientJournalTest, NumbersWaitingWhenTheProcessIsKilledComeBackWithTheirCodes) {
  // A run that ends hard: one number has its code, two were just taken.
  std::vector<NumberRow> atKill;
  {
    ClientProcess client(Arguments());
    HWND window = client.WaitForWindow(kWorkspaceCaption, 30000);
    ASSERT_NE(window, nullptr);
    RemoteWorkspace workspace(window);
    ASSERT_TRUE(workspace.Take(1));
    const std::string first = workspace.Cell(0, kNumberColumn);
    ASSERT_TRUE(simulator_->PushCode(first, "【青柠外卖】您的验证码是483920，10分钟内有效，请勿泄露。"));
    ASSERT_TRUE(PumpUntil([&] { return !workspace.Cell(0, kCodeColumn).empty(); }, 30000)) << "no code";
    // Killed as soon as the new rows show: their codes cannot have come yet.
    ASSERT_TRUE(workspace.Take(2));
    atKill = workspace.ShownRows();
    client.Kill();
  }
  ASSERT_EQ(atKill.size(), 3u);
  const std::string pushed[] = {"【青柠外卖】您的验证码是111111，10分钟内有效，请勿泄露。",
                                "【青柠外卖】您的验证码是222222，10分钟内有效，请勿泄露。"};
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(simulator_->PushCode(atKill[i][kNumberColumn], pushed[i]));

  // Yes: the rows come back as they were and the codes come in.
  {
    ClientProcess client(Arguments());
    std::wstring question;
    HWND window = StartAnswering(client, IDYES, question);
    ASSERT_NE(window, nullptr) << "no question about the last run's numbers";
    EXPECT_EQ(question, L"上次退出时还有2个号码在等待验证码，是否恢复？");
    RemoteWorkspace workspace(window);
    ASSERT_TRUE(PumpUntil([&] { return workspace.Rows() == 3; }, 10000));
    // As they were, but for a status text: those are kept within a second.
    std::vector<NumberRow> restored = workspace.ShownRows();
    for (auto& row : restored) row[kStatusColumn].clear();
    for (auto& row : atKill) row[kStatusColumn].clear();
    EXPECT_EQ(restored, atKill);
    EXPECT_TRUE(PumpUntil(
        [&] { return workspace.Cell(0, kCodeColumn) == pushed[0] && workspace.Cell(1, kCodeColumn) == pushed[1]; },
        30000))
        << workspace.Cell(0, kStatusColumn);
    EXPECT_EQ(workspace.Cell(2, kCodeColumn), atKill[2][kCodeColumn]) << "the code that came before the kill";
    EXPECT_TRUE(SaveWindowScreenshot(window, L"client_journal_restored"));
    // One more number, and the process killed again.
    ASSERT_TRUE(workspace.Take(1));
    client.Kill();
  }

  // No: an empty list, and no journal left.
  {
    ClientProcess client(Arguments());
    std::wstring question;
    HWND window = StartAnswering(client, IDNO, question);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(question, L"上次退出时还有1个号码在等待验证码，是否恢复？");
    PumpMessagesFor(1000);
    EXPECT_EQ(RemoteWorkspace(window).Rows(), 0);
    EXPECT_EQ(GetFileAttributesW(JournalPath().c_str()), INVALID_FILE_ATTRIBUTES);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(client.WaitForExit(15000), 0u);
  }
}

}  // namespace
}  // namespace norvak::test
