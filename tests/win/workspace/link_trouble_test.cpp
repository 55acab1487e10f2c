// The workspace on a link in trouble: an outage the polling backs off from
// and says so, a wake-up that asks at once, and a platform that asks to be
// left alone for a while. Rows keep their texts and nothing is lost.
#include <algorithm>

#include "support/screenshot_win.h"
#include "workspace_fixture.h"

namespace norvak::test {
namespace {

// Pumps for the given time while ticking the poller as fast as it allows.
void PollFor(MainWindow& window, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  PumpUntil(
      [&] {
        window.PollTick();
        return GetTickCount() - start >= milliseconds;
      },
      milliseconds + 1000);
}

class LinkTroubleTest : public WorkspaceTest {
 protected:
  // Rows taken and asked once, so each shows the platform's waiting reason.
  void TakeWaitingRows(int count) {
    OpenWindow();
    Take("12", count);
    ASSERT_TRUE(PollUntil([&] {
      for (int row = 0; row < Rows(); ++row) {
        if (Cell(row, kStatusColumn) != kWaiting) return false;
      }
      return true;
    }));
    ASSERT_TRUE(WaitForPassEnd());
  }

  std::vector<std::string> Statuses() {
    std::vector<std::string> statuses;
    for (int row = 0; row < Rows(); ++row) statuses.push_back(Cell(row, kStatusColumn));
    return statuses;
  }

  static constexpr const char* kWaiting = "尚未收到短信,请稍后再试";
};

TEST_F(LinkTroubleTest, AnOutageIsProbedRarelySaidInTheStatusLineAndEndsAtTheFirstAnswer) {
  TakeWaitingRows(3);
  // A finished row on top needs no call and tells nothing about the link.
  ASSERT_TRUE(simulator_->PushCode(Cell(0, kNumberColumn)));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; }));
  ASSERT_TRUE(WaitForPassEnd());
  const std::vector<std::string> before = Statuses();
  ASSERT_TRUE(simulator_->Get("/__sim/fault?kind=close&count=0&endpoint=GetCode").first);
  simulator_->ClearLog();

  // Two waiting rows, polled as fast as the timer allows: one probe, then
  // one more after about 7 s, where a row-by-row pass would ask many times.
  PollFor(*window_, 12000);
  const std::size_t probes = RequestsTo("GetCode").size();
  EXPECT_GE(probes, 1u);
  EXPECT_LE(probes, 2u);
  EXPECT_EQ(Statuses(), before);  // no blank status column
  const std::string notice = window_->Text("编辑框_提示");
  EXPECT_EQ(notice.rfind("网络中断，", 0), 0u) << notice;
  EXPECT_NE(notice.find("秒后重试"), std::string::npos) << notice;
  EXPECT_EQ(window_->LinkNoticeShown(), notice);
  // The countdown follows the clock.
  now_ += std::chrono::seconds(3);
  PumpMessagesFor(1200);
  EXPECT_NE(window_->Text("编辑框_提示"), notice);
  SaveWindowScreenshot(window_->Handle(), L"workspace_outage");

  // Waking from sleep asks at once instead of at the end of the wait.
  simulator_->ClearLog();
  SendMessageW(window_->Handle(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  EXPECT_TRUE(PumpUntil([&] { return !RequestsTo("GetCode").empty(); }, 3000));

  // The platform is back: the next probe's answer brings the usual pace and
  // the code; the notice goes.
  ASSERT_TRUE(simulator_->ClearFaults());
  const std::string number = Cell(1, kNumberColumn);
  ASSERT_TRUE(simulator_->PushCode(number));
  SendMessageW(window_->Handle(), WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
  ASSERT_TRUE(PollUntil([&] { return CellOf(number, kStatusColumn) == "动作任务完成"; }, 20000))
      << CellOf(number, kStatusColumn);
  EXPECT_TRUE(window_->LinkNoticeShown().empty());
  EXPECT_EQ(window_->Text("编辑框_提示").find("网络中断"), std::string::npos);
}

TEST_F(LinkTroubleTest, ABusyPlatformIsLeftAloneUntilRetryAfterThenEveryRowIsAsked) {
  TakeWaitingRows(2);
  const std::vector<std::string> before = Statuses();
  ASSERT_TRUE(simulator_->Get("/__sim/fault?kind=busy&status=429&retryAfter=6&endpoint=GetCode").first);
  simulator_->ClearLog();
  window_->PollTick();
  ASSERT_TRUE(PumpUntil([&] { return !window_->LinkNoticeShown().empty(); }, 10000));
  const std::string notice = window_->Text("编辑框_提示");
  EXPECT_TRUE(notice == "平台繁忙，6秒后继续" || notice == "平台繁忙，5秒后继续") << notice;

  // Every call to the platform waits, a button's too, and says why.
  Click("按钮7");
  EXPECT_EQ(window_->Text("编辑框_提示").rfind("查询余额失败:平台繁忙，", 0), 0u) << window_->Text("编辑框_提示");
  EXPECT_TRUE(RequestsTo("GetMyinfo").empty());

  PollFor(*window_, 4000);
  EXPECT_EQ(RequestsTo("GetCode").size(), 1u);
  EXPECT_EQ(Statuses(), before);

  // After the pause the first pass asks about every row.
  ASSERT_TRUE(PollUntil([&] { return RequestsTo("GetCode").size() >= 3; }, 10000));
  for (int row = 0; row < Rows(); ++row) {
    const std::string number = Cell(row, kNumberColumn);
    const auto requests = RequestsTo("GetCode");
    EXPECT_TRUE(std::any_of(requests.begin() + 1, requests.end(), [&](const SimLogEntry& request) {
      return request.target.find("Mobile=" + number) != std::string::npos;
    })) << number;
  }
  EXPECT_TRUE(PumpUntil([&] { return window_->LinkNoticeShown().empty(); }, 10000));
}

}  // namespace
}  // namespace norvak::test
