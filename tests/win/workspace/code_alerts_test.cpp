// Codes that arrive while the user looks elsewhere: the notification, the
// flashing taskbar button, the click that leads back to the row, the icon's
// life, and the waiting time of the selected row.
#include <windows.h>

#include <shellapi.h>

#include "support/screenshot_win.h"
#include "ui/clipboard_win.h"
#include "workspace/code_guess.h"
#include "workspace_fixture.h"

namespace norvak::test {
namespace {

class CodeAlertsTest : public WorkspaceTest {
 protected:
  // Pushes a code for every row and polls until all have it, in one pass.
  void CodesArriveTogether() {
    ASSERT_TRUE(WaitForPassEnd());
    for (int row = 0; row < Rows(); ++row) simulator_->PushCode(Cell(row, kNumberColumn));
    auto allDone = [&] {
      for (int row = 0; row < Rows(); ++row) {
        if (Cell(row, kStatusColumn) != "动作任务完成") return false;
      }
      return true;
    };
    ASSERT_TRUE(PollUntil(allDone, 40000));
    ASSERT_TRUE(WaitForPassEnd());
    PumpMessagesFor(100);  // the pass's end reaches the window
  }

  std::vector<RecordingShell::IconCall> Notifications() const {
    std::vector<RecordingShell::IconCall> shown;
    for (const auto& call : shell_->CallsOf(NIM_MODIFY)) {
      if (call.flags & NIF_INFO) shown.push_back(call);
    }
    return shown;
  }

  void ClickNotification() { SendMessageW(window_->Handle(), kTrayIconMessage, 0, NIN_BALLOONUSERCLICK); }
};

TEST_F(CodeAlertsTest, ACodeArrivingWhileMinimizedFlashesAndNotifiesAndTheClickCopiesTheBestGuess) {
  OpenWindow();
  shell_->foreground.reset();  // the system decides: a minimized window is not in front
  Take("123", 1);               // its messages carry an order number after the code
  const std::string number = Cell(0, kNumberColumn);
  ShowWindow(window_->Handle(), SW_MINIMIZE);
  CodesArriveTogether();

  const auto shown = Notifications();
  ASSERT_EQ(shown.size(), 1u);
  const std::string guess = BestCodeGuess(Cell(0, kCodeColumn)).value_or("");
  ASSERT_EQ(guess.size(), 6u) << Cell(0, kCodeColumn);
  EXPECT_EQ(shown[0].title, "星河游戏");
  EXPECT_EQ(shown[0].text, "验证码 " + guess + "\n号码 " + number);
  EXPECT_EQ(shell_->flashes, std::vector<HWND>{window_->Handle()});

  Take("12", 1);  // the row moves down before the user clicks
  ClickNotification();
  EXPECT_FALSE(IsIconic(window_->Handle()));
  EXPECT_EQ(window_->NumberList().SelectedRow(), 1);
  EXPECT_EQ(Cell(1, kNumberColumn), number);
  EXPECT_EQ(ClipboardText(window_->Handle()), guess);
  SaveWindowScreenshot(window_->Handle(), L"workspace_after_notification_click");

  ClickNotification();  // a notification leads back once
  EXPECT_EQ(ClipboardText(window_->Handle()), guess);
  EXPECT_EQ(Notifications().size(), 1u);
}

TEST_F(CodeAlertsTest, AVoiceCodeNotificationSaysSo) {
  OpenWindow();
  shell_->foreground = false;
  Take("32", 1);
  const std::string number = Cell(0, kNumberColumn);
  CodesArriveTogether();
  const auto shown = Notifications();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "听风电台语音");
  EXPECT_EQ(shown[0].text, "收到新语音\n号码 " + number);
}

TEST_F(CodeAlertsTest, ThreeCodesInOnePassMakeOneNotificationThatCountsThem) {
  OpenWindow();
  shell_->foreground = false;
  Take("12", 3);
  CodesArriveTogether();
  const auto shown = Notifications();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "收到3个验证码");
  EXPECT_EQ(std::count(shown[0].text.begin(), shown[0].text.end(), '\n'), 2) << shown[0].text;
  EXPECT_EQ(shell_->flashes.size(), 1u);
}

TEST_F(CodeAlertsTest, NothingIsShownWhileTheWindowIsInFront) {
  OpenWindow();
  shell_->foreground.reset();
  SetForegroundWindow(window_->Handle());
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == window_->Handle(); }, 5000));
  Take("12", 1);
  CodesArriveTogether();
  EXPECT_TRUE(Notifications().empty());
  EXPECT_TRUE(shell_->flashes.empty());
}

TEST_F(CodeAlertsTest, TheIconLivesAsLongAsTheWindow) {
  OpenWindow();
  const auto added = shell_->CallsOf(NIM_ADD);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].window, window_->Handle());
  EXPECT_EQ(added[0].tip, MainCaption());
  EXPECT_TRUE(added[0].flags & NIF_MESSAGE);
  EXPECT_TRUE(added[0].flags & NIF_ICON);
  EXPECT_TRUE(shell_->CallsOf(NIM_DELETE).empty());

  window_->Destroy();
  ASSERT_EQ(shell_->CallsOf(NIM_DELETE).size(), 1u);
  EXPECT_EQ(shell_->CallsOf(NIM_DELETE)[0].id, added[0].id);

  // Leaving automatic login ends the program without closing the window.
  shell_->calls.clear();
  OpenWindow();
  Click("按钮1");
  EXPECT_EQ(programEnds_, 1);
  EXPECT_EQ(shell_->CallsOf(NIM_DELETE).size(), 1u);
  window_->Destroy();
  EXPECT_EQ(shell_->CallsOf(NIM_DELETE).size(), 1u) << "removed once";
}

using Step = std::pair<DWORD, bool>;  // what the window asked of the shell, and whether it worked

std::vector<Step> StepsOf(const std::vector<RecordingShell::IconCall>& calls) {
  std::vector<Step> steps;
  for (const auto& call : calls) steps.emplace_back(call.message, call.succeeded);
  return steps;
}

void TaskbarCreated(HWND window) { SendMessageW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0); }

TEST_F(CodeAlertsTest, AfterTheShellRestartsExactlyOneIconIsThereAndTheNextCodeNotifies) {
  OpenWindow();
  Take("12", 1);
  shell_->foreground = false;
  shell_->calls.clear();

  shell_->Restart();
  TaskbarCreated(window_->Handle());
  EXPECT_EQ(StepsOf(shell_->calls), (std::vector<Step>{{NIM_ADD, true}}));
  EXPECT_EQ(shell_->calls[0].tip, MainCaption());
  EXPECT_EQ(shell_->icons.size(), 1u);

  // Sent also when only the taskbar's layout changed: the icon stays.
  TaskbarCreated(window_->Handle());
  EXPECT_EQ(shell_->icons.size(), 1u);

  shell_->calls.clear();
  CodesArriveTogether();
  EXPECT_EQ(StepsOf(shell_->calls), (std::vector<Step>{{NIM_MODIFY, true}}));
  EXPECT_EQ(Notifications().size(), 1u);
}

TEST_F(CodeAlertsTest, AnIconTheShellCouldNotTakeAtStartIsAddedWhenTheTaskbarComes) {
  shell_->running = false;  // started before the shell, as at log-on
  OpenWindow();
  EXPECT_EQ(StepsOf(shell_->calls), (std::vector<Step>{{NIM_ADD, false}}));

  shell_->running = true;
  shell_->calls.clear();
  TaskbarCreated(window_->Handle());
  EXPECT_EQ(StepsOf(shell_->calls), (std::vector<Step>{{NIM_ADD, true}}));

  Take("12", 1);
  shell_->foreground = false;
  CodesArriveTogether();
  ASSERT_EQ(Notifications().size(), 1u);
  EXPECT_TRUE(Notifications()[0].succeeded);

  // Once the window has removed its icon, a new taskbar brings none back.
  Click("按钮1");
  shell_->Restart();
  shell_->calls.clear();
  TaskbarCreated(window_->Handle());
  EXPECT_TRUE(shell_->calls.empty());
}

TEST_F(CodeAlertsTest, TheRealShellHoldsTheIconWhileTheWindowLives) {
  shell_.reset();  // the window talks to the real notification area
  OpenWindow();
  NOTIFYICONDATAW probe{};
  probe.cbSize = sizeof probe;
  probe.hWnd = window_->Handle();
  probe.uID = 1;
  probe.uFlags = NIF_TIP;
  wcscpy(probe.szTip, L"probe");
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &probe)) << "the icon is not there";

  // A real notification, for a person to look at.
  Take("12", 1);
  ShowWindow(window_->Handle(), SW_MINIMIZE);
  CodesArriveTogether();
  PumpMessagesFor(500);
  SaveWindowScreenshot(GetDesktopWindow(), L"workspace_notification_on_screen");
  window_->Destroy();
  PumpMessagesFor(100);
  EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &probe)) << "the icon outlived its window";
}

TEST_F(CodeAlertsTest, TheSelectedWaitingRowShowsHowLongItHasWaited) {
  OpenWindow();
  EXPECT_FALSE(window_->WaitingClockRunning()) << "no clock without a waiting row";
  Take("12", 1);
  EXPECT_FALSE(window_->WaitingClockRunning()) << "no clock while nothing is selected";

  window_->NumberList().SelectRow(0);
  EXPECT_TRUE(window_->WaitingClockRunning());
  EXPECT_EQ(window_->Text("编辑框_提示"), "已等待 0秒");
  now_ += std::chrono::seconds(65);
  ASSERT_TRUE(PumpUntil([&] { return window_->Text("编辑框_提示") == "已等待 1分05秒"; }, 3000))
      << window_->Text("编辑框_提示");
  SaveWindowScreenshot(window_->Handle(), L"workspace_waiting_time");

  window_->NumberList().DeselectAll();
  EXPECT_FALSE(window_->WaitingClockRunning());
  EXPECT_EQ(window_->Text("编辑框_提示"), "");

  // The clock stops by itself once the code is there.
  window_->NumberList().SelectRow(0);
  ASSERT_TRUE(window_->WaitingClockRunning());
  CodesArriveTogether();
  ASSERT_TRUE(PumpUntil([&] { return !window_->WaitingClockRunning(); }, 3000));
  EXPECT_EQ(window_->Text("编辑框_提示"), Cell(0, kNumberColumn) + " 收到验证码 " +
                                             BestCodeGuess(Cell(0, kCodeColumn)).value_or("?"))
      << "the waiting time gives way to the code";
}

}  // namespace
}  // namespace norvak::test
