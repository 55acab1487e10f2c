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

TEST_F(WorkspaceTest, WaitingRowShowsThePlatformsReasonAndAnUnreadableAnswerAnEmptyStatus) {
  OpenWindow();
  Take("12", 1);
  // The simulator's default delay has not passed: the platform says it is waiting.
  window_->PollTick();
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, kStatusColumn) != "准备开始取码"; }, 10000));
  EXPECT_EQ(Cell(0, kStatusColumn), "尚未收到短信,请稍后再试");
  ASSERT_TRUE(PumpUntil([&] { return !window_->PollBusy(); }, 10000));

  // The platform answered, but nothing it said can be read: no reason to show.
  simulator_->SetFault("not-json", 100, "GetCode");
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
  simulator_->PushCode(Cell(0, kNumberColumn), std::string("released row 111222"));
  simulator_->SetFault("delay", 1, "GetCode", 2000);
  simulator_->ClearLog();
  window_->PollTick();
  // While the pass waits for the top row's answer, the user releases that row.
  ASSERT_TRUE(PumpUntil([&] { return !RequestsTo("GetCode").empty(); }, 10000));
  window_->NumberList().SelectRow(0);
  window_->RunRowCommand(kReleaseCommand);
  ASSERT_EQ(Rows(), 1);
  ASSERT_EQ(Cell(0, kNumberColumn), survivor);
  ASSERT_TRUE(WaitForPassEnd());
  // The survivor is still asked for in this pass and may get its own code;
  // never the released row's.
  EXPECT_EQ(Cell(0, kCodeColumn).find("111222"), std::string::npos) << "another row's code landed here";
  EXPECT_EQ(RequestsTo("GetCode").size(), 2u);
}

TEST_F(WorkspaceTest, AnAnswerRedrawsItsRowWhileInViewAndAHiddenRowShowsItWhenScrolledTo) {
  OpenWindow();
  Take("12", 10);
  Take("12", 10);
  ASSERT_TRUE(WaitForPassEnd());
  HWND list = window_->NumberList().Handle();
  UpdateWindow(list);
  RECT client;
  GetClientRect(list, &client);
  auto rowRect = [&](int row) {
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return rect;
  };
  auto inView = [&](int row) {
    RECT rect = rowRect(row), shown;
    return IntersectRect(&shown, &rect, &client) != FALSE;
  };
  int lastInView = 0;
  while (lastInView + 1 < Rows() && inView(lastInView + 1)) ++lastInView;
  ASSERT_LT(lastInView + 2, Rows()) << "the list must scroll for this test";

  for (const int row : {0, lastInView, lastInView + 1, Rows() - 1}) {
    const std::string status = "第" + std::to_string(row) + "行的新状态";
    auto* answer = new PollDelivery{Cell(row, kKeyColumn), {{kStatusColumn, status}}, false, CodeArrival::None};
    SendMessageW(window_->Handle(), kPollAnswerMessage, 0, reinterpret_cast<LPARAM>(answer));
    EXPECT_EQ(Cell(row, kStatusColumn), status);
    RECT dirty{}, rect = rowRect(row), overlap;
    const bool redrawn = GetUpdateRect(list, &dirty, FALSE) && IntersectRect(&overlap, &dirty, &rect);
    EXPECT_EQ(redrawn, inView(row)) << "row " << row;
    UpdateWindow(list);
  }
  // Scrolled to, the hidden row is drawn with the text it got meanwhile.
  ListView_EnsureVisible(list, Rows() - 1, FALSE);
  UpdateWindow(list);
  EXPECT_TRUE(inView(Rows() - 1));
  EXPECT_EQ(Cell(Rows() - 1, kStatusColumn), "第" + std::to_string(Rows() - 1) + "行的新状态");
  SaveWindowScreenshot(window_->Handle(), L"workspace_answer_to_hidden_row_scrolled_to");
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

// A code the platform handed out is delivered once: it must reach its row
// however the rows moved while the answer was on its way.
TEST_F(WorkspaceTest, CodeArrivingWhileTakingNumbersLandsInItsRow) {
  OpenWindow();
  Take("12", 1);
  const std::string waiting = Cell(0, kNumberColumn);
  simulator_->PushCode(waiting);
  simulator_->SetFault("delay", 1, "GetCode", 2000);
  simulator_->ClearLog();
  window_->PollTick();
  ASSERT_TRUE(PumpUntil([&] { return !RequestsTo("GetCode").empty(); }, 10000));
  Take("12", 2);  // two rows go on top while the answer is on its way
  ASSERT_EQ(Cell(2, kNumberColumn), waiting);
  ASSERT_TRUE(PumpUntil([&] { return CellOf(waiting, kStatusColumn) == "动作任务完成"; }, 10000))
      << CellOf(waiting, kStatusColumn);
  EXPECT_FALSE(CellOf(waiting, kCodeColumn).empty());
  EXPECT_EQ(Cell(0, kCodeColumn), "");
  EXPECT_EQ(Cell(1, kCodeColumn), "");
  EXPECT_EQ(sound_->played.size(), 1u);
}

TEST_F(WorkspaceTest, CodeArrivingAfterARowAboveWasReleasedLandsInItsRow) {
  OpenWindow();
  Take("12", 1);
  const std::string below = Cell(0, kNumberColumn);
  Take("123", 1);
  simulator_->PushCode(below);
  simulator_->SetFault("delay", 2, "GetCode", 1500);
  simulator_->ClearLog();
  window_->PollTick();
  // The pass asks for the top row, then for this one; while that second
  // answer is on its way the user releases the row above.
  ASSERT_TRUE(PumpUntil([&] { return RequestsTo("GetCode").size() >= 2; }, 15000));
  window_->NumberList().SelectRow(0);
  window_->RunRowCommand(kReleaseCommand);
  ASSERT_EQ(Rows(), 1);
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; }, 10000)) << Cell(0, kStatusColumn);
  EXPECT_EQ(Cell(0, kNumberColumn), below);
  EXPECT_FALSE(Cell(0, kCodeColumn).empty());
}

TEST_F(WorkspaceTest, RowThatContinuesKeepsItsCodeAndSwitchesWhereverItMoved) {
  OpenWindow();
  Take("12", 1);
  const std::string number = Cell(0, kNumberColumn);
  window_->NumberList().SelectRow(0);
  {
    DialogAnswerer answer(L"#32770", L"继续使用", EnterText(L"22"));
    window_->RunRowCommand(kContinueCommand);
  }
  simulator_->PushCode(number);
  ASSERT_TRUE(PollUntil([&] { return CellOf(number, kStatusColumn) == "收到新短信"; }));
  const std::string code = CellOf(number, kCodeColumn);
  EXPECT_FALSE(code.empty());
  Take("12", 1);  // during the wait before the switch
  ASSERT_TRUE(PumpUntil([&] { return CellOf(number, kStatusColumn) == "等待发送短信"; }, 10000))
      << CellOf(number, kStatusColumn);
  EXPECT_EQ(CellOf(number, kTypeColumn), "发送短信");
  EXPECT_EQ(CellOf(number, kProjectColumn), "22");
  EXPECT_EQ(CellOf(number, kCodeColumn), code);
  EXPECT_EQ(Cell(0, kStatusColumn), "准备开始取码") << "the new row got nothing of it";
}

TEST_F(WorkspaceTest, ATickDuringARunningPassStartsNothing) {
  OpenWindow();
  Take("12", 1);
  simulator_->SetFault("delay", 1, "GetCode", 1500);
  simulator_->ClearLog();
  window_->PollTick();
  ASSERT_TRUE(window_->PollBusy());
  for (int i = 0; i < 5; ++i) window_->PollTick();
  ASSERT_TRUE(WaitForPassEnd());
  EXPECT_EQ(RequestsTo("GetCode").size(), 1u);
}

TEST_F(WorkspaceTest, VoiceCodeShowsItsAddressAndPlaysOnRequest) {
  OpenWindow();
  Take("32", 1);
  simulator_->PushCode(Cell(0, kNumberColumn));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; })) << Cell(0, kStatusColumn);
  EXPECT_EQ(Cell(0, kVoiceColumn).rfind(simulator_->Origin() + "/files/voice-", 0), 0u) << Cell(0, kVoiceColumn);
  EXPECT_FALSE(Cell(0, kCodeColumn).empty());
  EXPECT_EQ(sound_->played.size(), 1u);  // the notification

  window_->NumberList().SelectRow(0);
  EXPECT_TRUE(window_->PrepareRowMenu(0).playVoiceShown);
  window_->RunRowCommand(kPlayVoiceCommand);
  ASSERT_TRUE(PumpUntil([&] { return sound_->played.size() == 2; }, 10000));
  EXPECT_EQ(sound_->stops, 1) << "what played before is stopped first";
  EXPECT_EQ(std::string(sound_->played[1].begin(), sound_->played[1].begin() + 4), "RIFF");
  // Enter on the row plays it as well.
  SendMessageW(window_->NumberList().Handle(), WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(PumpUntil([&] { return sound_->played.size() == 3; }, 10000));

  simulator_->SetFault("close", 1, "files");
  window_->RunRowCommand(kPlayVoiceCommand);
  PumpMessagesFor(1500);
  EXPECT_EQ(sound_->played.size(), 3u) << "a failed fetch plays nothing";
  EXPECT_EQ(sound_->stops, 2);
}

TEST_F(WorkspaceTest, ARecordingThatIsNoSoundFileIsNeverPlayed) {
  OpenWindow();
  Take("32", 1);
  simulator_->PushCode(Cell(0, kNumberColumn));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; })) << Cell(0, kStatusColumn);
  const std::string code = Cell(0, kCodeColumn), address = Cell(0, kVoiceColumn);
  window_->NumberList().SelectRow(0);
  const std::size_t playedBefore = sound_->played.size();

  auto little = [](std::uint32_t value, int width) {
    std::string out;
    for (int i = 0; i < width; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
    return out;
  };
  const std::string format = little(1, 2) + little(1, 2) + little(8000, 4) + little(16000, 4) + little(2, 2) +
                             little(16, 2);
  const std::string files[] = {
      // 44 bytes whose format chunk claims 4096: read past the end, this ended the process.
      "RIFF" + little(36, 4) + "WAVEfmt " + little(4096, 4) + format + "data" + little(0, 4),
      "RIFF" + little(36, 4) + "WAVEfmt " + little(16, 4) + format + "data" + little(64u << 20, 4),
      "<html>not found</html>",
  };
  for (const std::string& file : files) {
    ASSERT_TRUE(simulator_->SetAnswerBody("files", file));
    window_->ShowStatus("");
    window_->RunRowCommand(kPlayVoiceCommand);
    ASSERT_TRUE(PumpUntil([&] { return window_->Text("编辑框_提示") == kVoiceRefusedStatus; }, 10000));
    EXPECT_EQ(sound_->played.size(), playedBefore);
    EXPECT_EQ(Cell(0, kCodeColumn), code);
    EXPECT_EQ(Cell(0, kVoiceColumn), address);
  }

  // The simulator's own recording still plays.
  window_->RunRowCommand(kPlayVoiceCommand);
  ASSERT_TRUE(PumpUntil([&] { return sound_->played.size() == playedBefore + 1; }, 10000));
}

}  // namespace
}  // namespace norvak::test
