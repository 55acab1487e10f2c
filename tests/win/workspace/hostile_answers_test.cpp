// Broken, odd and hostile platform answers met through the real window: each
// gets a clear outcome, and no code and no number is lost or invented.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "support/dialog_answer_win.h"
#include "support/screenshot_win.h"
#include "ui/clipboard_win.h"
#include "web/text_codec.h"
#include "workspace_fixture.h"

namespace norvak::test {
namespace {

// The GBK endpoints' answers as the platform sends them.
std::string Gbk(const std::string& utf8) { return Utf8ToGbk(utf8); }

// The size test comes first because the subtraction is unsigned: with a text shorter than the end
// it would wrap and compare would throw.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(WorkspaceTest, OddNumberListsAddOnlyRealNumbers) {
  OpenWindow();
  ASSERT_TRUE(ChooseProject("12"));
  // The list is split at dashes and a piece counts only if it is a number.
  // "13800138001--13012345678" has an empty middle piece and gives 2 rows; "1380013800x" has the
  // right length but a letter and gives none.
  struct Case {
    const char* answer;
    int rowsAdded;
  } cases[] = {
      {R"({"Return":"True","mobile":""})", 0},
      {R"({"Return":"True"})", 0},
      {R"({"Return":"True","mobile":"-"})", 0},
      {R"({"Return":"True","mobile":"13800138000-"})", 1},
      {R"({"Return":"True","mobile":"13800138001--13012345678"})", 2},
      {R"({"Return":"True","mobile":"abc-1380013800x-12-<b>"})", 0},
      {R"({"Return":"True","mobile":"13800138002-1380013800x"})", 1},
  };
  // Two are asked for, the most a case here holds, so none of them runs into the handling of
  // surplus numbers.
  window_->SetText("编辑框2", "2");
  for (const auto& c : cases) {
    const int before = Rows();
    ASSERT_TRUE(simulator_->SetAnswerBody("GetMobilenum", c.answer));
    // Cleared so that a status left by the previous case cannot pass for this one's.
    window_->ShowStatus("");
    Click("按钮4");
    EXPECT_EQ(Rows(), before + c.rowsAdded) << c.answer;
    if (c.rowsAdded == 0) {
      EXPECT_EQ(window_->Text("编辑框_提示"), kNoNumberStatus) << c.answer;
    }
  }
  for (int row = 0; row < Rows(); ++row) EXPECT_FALSE(Cell(row, kNumberColumn).empty()) << row;

  // No request ever goes out without its number: an empty "Mobile" means all numbers.
  simulator_->ClearLog();
  window_->PollTick();
  ASSERT_TRUE(WaitForPassEnd());
  // Row 0 is released again and again until the list is empty; the loop relies on each release
  // taking its row away.
  while (Rows() > 0) {
    window_->NumberList().SelectRow(0);
    window_->RunRowCommand(kReleaseCommand);
  }
  const auto polls = RequestsTo("GetCode");
  const auto releases = RequestsTo("ReleaseMobile");
  // The cases add 1 + 2 + 1 = 4 rows, and each costs one poll and one release.
  EXPECT_EQ(polls.size(), 4u);
  EXPECT_EQ(releases.size(), 4u);
  for (const auto& request : polls) EXPECT_FALSE(EndsWith(request.target, "Mobile=")) << request.target;
  for (const auto& request : releases) {
    EXPECT_NE(request.target.find("&Mobile=1"), std::string::npos) << request.target;
  }
}

// Counts up from 13900000000 with a dash between numbers, so 3 gives
// 13900000000-13900000001-13900000002 and a test can work out which number stands at which place.
std::string NumberListAnswer(int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i ? "-" : "") + std::to_string(13900000000LL + i);
  return R"({"Return":"True","mobile":")" + list + R"("})";
}

TEST_F(WorkspaceTest, NumbersBeyondTheRequestBecomeNoRowsAndAFewAreReleased) {
  OpenWindow();
  ASSERT_TRUE(ChooseProject("12"));
  window_->SetText("编辑框2", "2");
  ASSERT_TRUE(simulator_->SetAnswerBody("GetMobilenum", NumberListAnswer(12)));
  simulator_->ClearLog();
  Click("按钮4");
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(window_->Text("编辑框_提示"), "平台多给了10个号码,已释放");
  // In the answer's order, each new row on top.
  EXPECT_EQ(Cell(0, kNumberColumn), "13900000001");
  EXPECT_EQ(Cell(1, kNumberColumn), "13900000000");

  ASSERT_TRUE(PumpUntil([&] { return RequestsTo("ReleaseMobile").size() >= 10; }, 15000));
  // Pumps on after the tenth release so that an eleventh, sent by mistake, would be in the log
  // before the exact count.
  PumpMessagesFor(300);
  const auto releases = RequestsTo("ReleaseMobile");
  ASSERT_EQ(releases.size(), 10u);
  // 13900000000 and 13900000001 became rows, so the ten released run from 13900000002 to
  // 13900000011.
  for (int i = 0; i < 10; ++i) {
    const std::string number = std::to_string(13900000002LL + i);
    EXPECT_TRUE(std::any_of(releases.begin(), releases.end(), [&](const SimLogEntry& request) {
      return request.target.find("&Mobile=" + number + "&ID=12") != std::string::npos;
    })) << number;
  }

  // More than a few is no answer to act on: nothing released.
  ASSERT_TRUE(simulator_->SetAnswerBody("GetMobilenum", NumberListAnswer(14)));
  simulator_->ClearLog();
  Click("按钮4");
  // The window still adds the 2 rows it asked for, though the answer starts with numbers already
  // in the list: 2 + 2 = 4. The surplus is 14 - 2 = 12, where 10 was still released.
  EXPECT_EQ(Rows(), 4);
  EXPECT_EQ(window_->Text("编辑框_提示"), "平台多给了12个号码,数量异常,未释放");
  PumpMessagesFor(500);
  EXPECT_TRUE(RequestsTo("ReleaseMobile").empty());
}

TEST_F(WorkspaceTest, AHugeNumberListLeavesTheWindowAnswering) {
  OpenWindow();
  ASSERT_TRUE(ChooseProject("12"));
  // 40 000 numbers: about 480 KB, inside the answer cap.
  ASSERT_TRUE(simulator_->SetAnswerBody("GetMobilenum", R"({"Return":"True","mobile":")", 1, "13900000000-", 40000,
                                        {}, R"(13900000001"})"));
  std::atomic<bool> taking{true}, probed{false};
  std::atomic<int> unanswered{0}, asked{0};
  HWND window = window_->Handle();
  std::thread prober([&] {
    while (taking) {
      DWORD_PTR result = 0;
      ++asked;
      // WM_NULL does nothing, but the call returns only when the window's thread handles messages,
      // so a second without a reply counts as a hang.
      if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result)) ++unanswered;
      Sleep(50);
    }
    probed = true;
  });
  Click("按钮4");
  PumpMessagesFor(1000);  // after the answer, the window keeps answering
  // Joining right away could block this thread while the prober waits for it to answer, and the
  // last message would count as unanswered after its second.
  taking = false;
  PumpUntil([&] { return probed.load(); }, 3000);  // its last message may wait for this thread
  prober.join();
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, kNumberColumn), "13900000000");
  EXPECT_EQ(unanswered, 0) << "of " << asked << " messages";
  // 40000 copies and the closing number make 40001; one is taken, and the repeated copies count
  // toward the surplus of 40000.
  EXPECT_EQ(window_->Text("编辑框_提示"), "平台多给了40000个号码,数量异常,未释放");
}

TEST_F(WorkspaceTest, AcceptedCodeAnswerWithoutACodeKeepsTheRowWaiting) {
  OpenWindow();
  Take("12", 1);
  // No field, null and an empty string are three ways to say yes without a code; none may finish
  // the row or play the sound.
  for (const char* answer : {R"({"Return":"True"})", R"({"Return":"True","Info":null})",
                             R"({"Return":"True","Info":""})"}) {
    ASSERT_TRUE(simulator_->SetAnswerBody("GetCode", answer));
    window_->PollTick();
    ASSERT_TRUE(WaitForPassEnd());
    EXPECT_EQ(Cell(0, kStatusColumn), "准备开始取码") << answer;
    EXPECT_EQ(Cell(0, kCodeColumn), "") << answer;
  }
  EXPECT_TRUE(sound_->played.empty());
  simulator_->PushCode(Cell(0, kNumberColumn));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; })) << Cell(0, kStatusColumn);
  EXPECT_FALSE(Cell(0, kCodeColumn).empty());
  EXPECT_EQ(sound_->played.size(), 1u);
}

TEST_F(WorkspaceTest, ABadByteInTheCatalogueCostsOnlyThatCharacter) {
  OpenWindow();
  ASSERT_TRUE(simulator_->SetAnswerBody("SearchID", "{\"Return\":\"True\",\"Test\":\"77-坏\xFF名-1-0.50-x\"}", 2));
  window_->SetText("编辑框1", "77");
  Click("按钮2");
  EXPECT_TRUE(ChooseProject("77"));
  // EF BF BD is U+FFFD, the replacement character: the bad byte turns into one of these and both
  // neighbours survive.
  EXPECT_NE(window_->ItemText("组合框1", window_->Selection("组合框1")).find("名称:坏\xEF\xBF\xBD名"), std::string::npos);
}

TEST_F(WorkspaceTest, DeepLongAndCrowdedAnswersGiveAnOutcome) {
  OpenWindow();
  Take("12", 1);
  // 30 000 levels of nesting: unreadable, like a failed transport.
  ASSERT_TRUE(simulator_->SetAnswerBody("GetCode", R"({"Return":"True","Info":)", 1, "[", 30000, "]", "}"));
  window_->PollTick();
  ASSERT_TRUE(WaitForPassEnd());
  EXPECT_EQ(Cell(0, kStatusColumn), "");
  EXPECT_EQ(Cell(0, kCodeColumn), "");

  // 10 000 digits in a code.
  const std::string digits(10000, '8');
  simulator_->PushCode(Cell(0, kNumberColumn), "验证码" + digits);
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; })) << Cell(0, kStatusColumn);
  window_->NumberList().SelectRow(0);
  const RowMenuView menu = window_->PrepareRowMenu(0);
  // The run is offered whole, as one candidate, neither cut short nor split into pieces of a usual
  // code's length.
  ASSERT_EQ(menu.candidates.size(), 1u);
  EXPECT_EQ(menu.candidates[0], digits);

  // A catalogue entry of 8 KB of "ID:" markers.
  const int items = window_->ItemCount("组合框1");
  ASSERT_TRUE(simulator_->SetAnswerBody("SearchID", R"({"Return":"True","Test":"900-)", 2, "ID: ", 2048, "",
                                        R"(-1-1.00-x"})"));
  window_->SetText("编辑框1", "900");
  Click("按钮2");
  EXPECT_EQ(window_->ItemCount("组合框1"), items + 1);
  EXPECT_TRUE(ChooseProject("900"));
}

TEST_F(WorkspaceTest, ADrippingAnswerEndsAtTheDeadlineAndPollingGoesOn) {
  OpenWindow();
  Take("12", 1);
  ASSERT_TRUE(simulator_->SetFault("drip", 1, "GetCode", 1000));
  simulator_->ClearLog();
  window_->PollTick();
  ASSERT_TRUE(WaitForPassEnd());
  EXPECT_EQ(Cell(0, kStatusColumn), "") << "a transport failure";
  window_->PollTick();
  ASSERT_TRUE(WaitForPassEnd());
  // One request per pass: the failed one is not repeated within its own pass.
  EXPECT_EQ(RequestsTo("GetCode").size(), 2u);
  EXPECT_FALSE(Cell(0, kStatusColumn).empty()) << "the next pass asked again and got an answer";
}

TEST_F(WorkspaceTest, RefusedTakeShowsTheReasonAndLeavesTheClipboard) {
  OpenWindow();
  // A known text, so that a take which wrongly wrote or emptied the clipboard would show.
  ASSERT_TRUE(SetClipboardText(window_->Handle(), "earlier"));
  ASSERT_TRUE(ChooseProject("12"));
  ASSERT_FALSE(window_->IsChecked("选择框1"));
  ASSERT_TRUE(simulator_->SetAnswerBody("GetMobilenum", Gbk(R"({"Return":"False","Info":"余额不足,请充值"})")));
  Click("按钮4");
  EXPECT_EQ(window_->Text("编辑框_提示"), "余额不足,请充值");
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(ClipboardText(window_->Handle()), "earlier");
}

TEST_F(WorkspaceTest, RefusedSendSaysFailedAndLeavesTheRow) {
  OpenWindow();
  Take("22", 1);
  // All columns are captured, so a change anywhere in the row shows, not just in the status.
  auto cells = [&] {
    std::vector<std::string> row;
    for (int column = 0; column < kNumberColumnCount; ++column) row.push_back(Cell(0, column));
    return row;
  };
  const auto before = cells();
  window_->NumberList().SelectRow(0);
  ASSERT_TRUE(simulator_->SetAnswerBody("SendMessages", Gbk(R"({"Return":"False","Info":"余额不足"})")));
  {
    // Both answerers are set up before the command because its dialogs are modal: it does not
    // return until they are closed.
    DialogAnswerer ask(L"#32770", L"发送", EnterText(L"你好"));
    DialogAnswerer refusal(L"#32770", L"失败", PressOk(), 20000);
    window_->RunRowCommand(kSendSmsCommand);
    EXPECT_TRUE(refusal.Answered());
    EXPECT_EQ(refusal.SeenText(), L"余额不足");
  }
  EXPECT_EQ(cells(), before);
}

TEST_F(WorkspaceTest, RightClickWithNoRowSelectedOpensNoMenu) {
  OpenWindow();
  Take("12", 1);
  window_->NumberList().DeselectAll();
  // #32768 is the window class of Windows menus. Should one open, WM_CANCELMODE closes it, so the
  // test fails instead of hanging in the menu's loop.
  DialogAnswerer menu(L"#32768", L"", [this](HWND) { PostMessageW(window_->Handle(), WM_CANCELMODE, 0, 0); }, 1500);
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = window_->NumberList().Handle();
  click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(click.hdr.hwndFrom));
  click.hdr.code = NM_RCLICK;
  click.iItem = -1;
  SendMessageW(window_->Handle(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
  PumpMessagesFor(1700);
  EXPECT_FALSE(menu.Answered());
}

TEST_F(WorkspaceTest, ACopyThatFailsIsSaidInTheStatusLine) {
  OpenWindow();
  Take("12", 1);
  window_->NumberList().SelectRow(0);
  // Another program holds the clipboard for longer than the retries wait.
  HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    // OpenClipboard ties the clipboard to a window, and the thread that opened it must close it,
    // so the holder makes its own message-only window and keeps both calls.
    HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const bool opened = OpenClipboard(owner);
    SetEvent(held);
    WaitForSingleObject(release, 10000);
    if (opened) CloseClipboard();
    DestroyWindow(owner);
  });
  // The copy must not start before the clipboard is taken, or it could succeed.
  WaitForSingleObject(held, 5000);
  window_->RunRowCommand(kCopyNumberCommand);
  // Signalled before the join; the other way round, the join would wait out the holder's 10
  // seconds.
  SetEvent(release);
  holder.join();
  CloseHandle(held);
  CloseHandle(release);
  EXPECT_EQ(window_->Text("编辑框_提示"), kClipboardBusyStatus);

  window_->RunRowCommand(kCopyNumberCommand);
  EXPECT_EQ(ClipboardText(window_->Handle()), Cell(0, kNumberColumn));
}

}  // namespace
}  // namespace norvak::test
