// The polling engine against the simulator: codes, delivery states,
// continuation, and answers that must not land in another row.
#include "support/dialog_answer_win.h"
#include "support/screenshot_win.h"
#include "workspace_fixture.h"

namespace norvak::test {
namespace {

TEST_F(WorkspaceTest, CodeArrivesWithOneSoundAndFinishesTheRow) {
  OpenWindow();
  Take("12", 1);
  simulator_->PushCode(Cell(0, kNumberColumn));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; })) << Cell(0, kStatusColumn);
  EXPECT_NE(Cell(0, kCodeColumn).find("验证码"), std::string::npos) << Cell(0, kCodeColumn);
  EXPECT_EQ(sound_->played.size(), 1u);

  // A finished row gets no more requests.
  ASSERT_TRUE(PumpUntil([&] { return !window_->PollBusy(); }, 10000));
  simulator_->ClearLog();
  window_->PollTick();
  ASSERT_TRUE(PumpUntil([&] { return !window_->PollBusy(); }, 10000));
  EXPECT_TRUE(RequestsTo("GetCode").empty());
}

TEST_F(WorkspaceTest, WaitingRowShowsThePlatformsReasonAndAFailureAnEmptyStatus) {
  OpenWindow();
  Take("12", 1);
  // The simulator's default delay has not passed: the platform says it is waiting.
  window_->PollTick();
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, kStatusColumn) != "准备开始取码"; }, 10000));
  EXPECT_EQ(Cell(0, kStatusColumn), "尚未收到短信,请稍后再试");
  ASSERT_TRUE(PumpUntil([&] { return !window_->PollBusy(); }, 10000));

  simulator_->SetFault("close", 100, "GetCode");
  window_->PollTick();
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, kStatusColumn).empty(); }, 30000)) << Cell(0, kStatusColumn);
  simulator_->ClearFaults();
}

TEST_F(WorkspaceTest, SentSmsIsFollowedUntilDelivered) {
  OpenWindow();
  Take("22", 1);
  EXPECT_EQ(Cell(0, kTypeColumn), "发送短信");
  EXPECT_EQ(Cell(0, kStatusColumn), "准备等待发送");
  window_->NumberList().SelectRow(0);
  RowMenuView menu = window_->PrepareRowMenu(0);
  EXPECT_TRUE(menu.sendSmsShown);
  {
    DialogAnswerer answer(L"#32770", L"发送", EnterText(L"注册 123"));
    window_->RunRowCommand(kSendSmsCommand);
    EXPECT_TRUE(answer.Answered());
  }
  EXPECT_EQ(Cell(0, kStatusColumn), "准备检查状态");
  EXPECT_EQ(Cell(0, kCodeColumn), "注册 123");
  EXPECT_FALSE(Cell(0, kOrdinalColumn).empty());
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "发送成功"; }, 60000)) << Cell(0, kStatusColumn);
  EXPECT_EQ(sound_->played.size(), 1u);
}

TEST_F(WorkspaceTest, ContinueUseSwitchesARowToASendProjectAfterTheCode) {
  OpenWindow();
  Take("12", 1);
  window_->NumberList().SelectRow(0);
  {
    DialogAnswerer answer(L"#32770", L"继续使用", EnterText(L"22"));
    window_->RunRowCommand(kContinueCommand);
  }
  EXPECT_EQ(Cell(0, kContinueColumn), "22");
  simulator_->PushCode(Cell(0, kNumberColumn));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "等待发送短信"; }, 40000)) << Cell(0, kStatusColumn);
  EXPECT_EQ(Cell(0, kProjectColumn), "22");
  EXPECT_EQ(Cell(0, kTypeColumn), "发送短信");
  EXPECT_FALSE(Cell(0, kCodeColumn).empty());
}

TEST_F(WorkspaceTest, AnswerForADeletedRowNeverLandsInTheRowThatTookItsPlace) {
  OpenWindow();
  Take("12", 1);  // will move to position 0 after the release below
  Take("123", 1);
  const std::string survivor = Cell(1, kNumberColumn);
  simulator_->PushCode(Cell(0, kNumberColumn));
  simulator_->SetFault("delay", 1, "GetCode", 2000);
  simulator_->ClearLog();
  window_->PollTick();
  // While the pass waits for the top row's answer, the user releases that row.
  ASSERT_TRUE(PumpUntil([&] { return !RequestsTo("GetCode").empty(); }, 10000));
  window_->NumberList().SelectRow(0);
  window_->RunRowCommand(kReleaseCommand);
  ASSERT_EQ(Rows(), 1);
  ASSERT_EQ(Cell(0, kNumberColumn), survivor);
  PumpMessagesFor(2500);
  EXPECT_EQ(Cell(0, kCodeColumn), "") << "another row's code landed here";
  EXPECT_NE(Cell(0, kStatusColumn), "动作任务完成");
  EXPECT_TRUE(sound_->played.empty());
}

TEST_F(WorkspaceTest, RowsInSeveralStatesScreenshot) {
  OpenWindow();
  Take("12", 2);
  Take("22", 1);
  Take("32", 1);
  simulator_->PushCode(Cell(3, kNumberColumn));
  ASSERT_TRUE(PollUntil([&] { return Cell(3, kStatusColumn) == "动作任务完成"; }));
  SaveWindowScreenshot(window_->Handle(), L"workspace_rows");
}

}  // namespace
}  // namespace norvak::test
