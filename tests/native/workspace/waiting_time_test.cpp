/*
 * Checks the waiting text shown for a number of seconds, and which rows count as waiting for a
 * code at all.
 */
#include "workspace/waiting_time.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(WaitingTimeTest, ShowsSecondsMinutesAndHours) {
  // Once a larger unit is shown, the smaller ones get two digits: 3725 is 3600 + 120 + 5, so
  // 1小时02分05秒. A negative time shows as 0秒.
  const std::pair<long long, const char*> cases[] = {
      {0, "已等待 0秒"},         {59, "已等待 59秒"},          {60, "已等待 1分00秒"},
      {65, "已等待 1分05秒"},    {3599, "已等待 59分59秒"},   {3600, "已等待 1小时00分00秒"},
      {3725, "已等待 1小时02分05秒"}, {-5, "已等待 0秒"},
  };
  for (const auto& [seconds, expected] : cases) {
    EXPECT_EQ(WaitingText(std::chrono::seconds(seconds)), expected) << seconds;
  }
}

TEST(WaitingTimeTest, OnlyRowsStillAskedForACodeWait) {
  struct Case {
    const char* type;
    const char* status;
    const char* number;
    bool waits;
  };
  // Only the receiving types 1 and 3 wait, and only with a number and an unfinished status.
  const Case cases[] = {
      {"1", "准备开始取码", "13800001234", true},
      {"3", "尚未收到语音", "13800001234", true},
      {"1", "", "13800001234", true},  // a failed request: asked again
      {"1", "动作任务完成", "13800001234", false},
      {"1", "准备开始取码", "", false},
      {"2", "准备检查状态", "13800001234", false},
  };
  for (const auto& c : cases) {
    NumberRow row = NewNumberRow(c.type, "12", c.number, "123456");
    // Replaces the status of the new row, so the case decides it.
    row[kStatusColumn] = c.status;
    EXPECT_EQ(IsWaitingForCode(row), c.waits) << c.type << " " << c.status;
  }
}

}  // namespace
}  // namespace norvak
