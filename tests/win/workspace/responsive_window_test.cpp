// The workspace window while the platform holds an answer: it keeps
// answering, the call's button waits disabled under a busy cursor, a second
// click asks nothing, and closing the window ends the wait safely.
#include <windows.h>

#include <chrono>
#include <iostream>

#include "support/dialog_answer_win.h"
#include "support/held_call_win.h"
#include "support/message_probe_win.h"
#include "support/screenshot_win.h"
#include "workspace_fixture.h"

namespace norvak::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

HCURSOR BusyCursor() { return LoadCursorW(nullptr, MAKEINTRESOURCEW(32650)); }  // IDC_APPSTARTING

// The cursor the window sets when the mouse moves over `control`.
HCURSOR CursorOver(HWND control) {
  SetCursor(nullptr);
  SendMessageW(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  return GetCursor();
}

TEST_F(WorkspaceTest, AHeldCallKeepsItsButtonDisabledAndASecondClickAsksNothing) {
  OpenWindow();
  struct Case {
    const char* button;
    const char* endpoint;
    std::size_t requests;  // of one click
    std::function<void()> prepare;
  };
  const Case cases[] = {
      {"按钮2", "SearchID", 2, [&] { window_->SetText("编辑框1", "16"); }},  // by ID, then by name
      {"按钮3", "GetArea", 1, [&] { window_->SetText("编辑框3", "广东"); }},
      {"按钮4", "GetMobilenum", 1, [&] { ASSERT_TRUE(ChooseProject("12")); }},
      {"按钮6", "ReleaseMobile", 1, [] {}},
      {"按钮7", "GetMyinfo", 1, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    c.prepare();
    HWND button = window_->Control(c.button);
    HWND edit = window_->Control("编辑框1");
    ASSERT_TRUE(simulator_->ClearLog());
    ASSERT_TRUE(simulator_->SetFault("delay", 1, c.endpoint, 1500));
    bool disabled = false;
    HCURSOR cursor = nullptr;
    {
      DuringHeldCall held(c.endpoint, [&] {
        disabled = !IsWindowEnabled(button);
        cursor = CursorOver(edit);
        // A click as the button would report it, and one as a user makes it.
        SendMessageW(window_->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        SendMessageW(button, BM_CLICK, 0, 0);
      });
      Click(c.button);
      EXPECT_TRUE(held.Ran());
    }
    EXPECT_TRUE(disabled);
    EXPECT_EQ(cursor, BusyCursor());
    EXPECT_EQ(RequestsTo(c.endpoint).size(), c.requests);
    EXPECT_TRUE(IsWindowEnabled(button)) << "enabled again after the answer";
    EXPECT_NE(CursorOver(edit), BusyCursor());
  }
  EXPECT_EQ(Rows(), 0) << "release all came after the take";
}

TEST_F(WorkspaceTest, ARowsCallRunsAloneWhileItIsHeld) {
  OpenWindow();
  Take("22", 1);
  window_->NumberList().SelectRow(0);
  ASSERT_TRUE(simulator_->ClearLog());
  ASSERT_TRUE(simulator_->SetFault("delay", 1, "SendMessages", 1500));
  std::string status;
  {
    DialogAnswerer ask(L"#32770", L"发送", EnterText(L"你好"));
    DuringHeldCall held("SendMessages", [&] {
      // The input box took the focus, and with it the selection.
      window_->NumberList().SelectRow(0);
      window_->RunRowCommand(kReleaseCommand);
      window_->RunRowCommand(kSendSmsCommand);
      window_->RunRowCommand(kContinueCommand);
      status = window_->Text("编辑框_提示");
    });
    window_->RunRowCommand(kSendSmsCommand);
    EXPECT_TRUE(held.Ran());
  }
  EXPECT_EQ(status, kRowBusyStatus);
  EXPECT_EQ(RequestsTo("SendMessages").size(), 1u);
  EXPECT_TRUE(RequestsTo("ReleaseMobile").empty());
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, kCodeColumn), "你好");
}

TEST_F(WorkspaceTest, ClosingTheWindowDuringAHeldTakeEndsTheWaitAtOnce) {
  OpenWindow();
  ASSERT_TRUE(ChooseProject("12"));
  ASSERT_TRUE(simulator_->SetFault("delay", 1, "GetMobilenum", 4000));
  const auto start = Clock::now();
  {
    DuringHeldCall held("GetMobilenum", [&] { PostMessageW(window_->Handle(), WM_CLOSE, 0, 0); });
    Click("按钮4");
    EXPECT_TRUE(held.Ran());
  }
  EXPECT_LT(Clock::now() - start, milliseconds(3000)) << "the wait did not end with the window";
  EXPECT_EQ(RequestsTo("GetMobilenum").size(), 1u);
  EXPECT_FALSE(window_->IsAlive());
  EXPECT_EQ(window_->Shared().rows.Count(), 0) << "the answer of a closed window makes no row";
  // The held answer arrives after the window is gone; its worker ends alone.
  PumpMessagesFor(4000);
  EXPECT_FALSE(window_->IsAlive());
}

TEST_F(WorkspaceTest, TheWindowAnswersWithinATenthOfASecondWhileTheBalanceIsHeldThirtySeconds) {
  OpenWindow();
  // An exchange gives up on an answer that has not come in 15 s, and the call
  // tries again after its pause: the second attempt is held too, so the
  // window waits on the call for more than the 30 s measured.
  ASSERT_TRUE(simulator_->SetFault("delay", 2, "GetMyinfo", 30000));
  MessageProbe probe(window_->Handle(), milliseconds(300));
  const auto start = Clock::now();
  Click("按钮7");
  const auto took = Clock::now() - start;
  probe.Stop();
  std::cout << "[ figure   ] balance held " << std::chrono::duration_cast<milliseconds>(took).count()
            << " ms: " << probe.Summary() << std::endl;
  RecordProperty("probes", probe.Summary());
  EXPECT_GE(took, milliseconds(30000));
  EXPECT_GE(probe.RoundTrips().size(), 100u);
  EXPECT_EQ(probe.Unanswered(), 0);
  EXPECT_LT(probe.Worst(), 100.0);
  EXPECT_EQ(window_->Text("编辑框_提示"), "您的余额:50.00元");
}

}  // namespace
}  // namespace norvak::test
