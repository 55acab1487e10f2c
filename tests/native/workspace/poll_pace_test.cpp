/*
 * Tests the rules that pace polling. PassGoesOn decides within a pass whether to continue,
 * PollPace::AfterPass turns a finished pass into a kind and a wait, and LinkNoticeText words that
 * step for the status line. A PollPace remembers earlier outages, so the order of the AfterPass
 * calls matters.
 */
#include "workspace/poll_pace.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

const LinkReport kAnswered{};
const LinkReport kDown{LinkOutcome::Unreachable, "", 0, false};
const LinkReport kProxyDown{LinkOutcome::ProxyFailed, "localhost:8118", 0, false};
const LinkReport kBusy{LinkOutcome::Busy, "", 12, false};

PassReport Ended(int reached, const LinkReport& ending) { return PassReport{reached, ending, true}; }

TEST(PollPaceTest, APassEndsAtAFailureBeforeAnyAnswerAndAtEveryPause) {
  // A failed link after two answers lets the pass go on, while the same failure before any answer
  // ends it. Busy ends it even after two answers.
  const struct {
    int reached;
    LinkReport link;
    bool goesOn;
  } cases[] = {
      {0, kAnswered, true}, {0, kDown, false},  {0, kProxyDown, false},
      {2, kDown, true},     {2, kBusy, false},  {0, {LinkOutcome::Paused, "", 5, false}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PassGoesOn(PassReport{c.reached, {}, false}, c.link), c.goesOn)
        << c.reached << " " << static_cast<int>(c.link.outcome);
  }
}

TEST(PollPaceTest, AnOutageBacksOffToThirtySecondsAndTheFirstAnswerBringsTheUsualPaceBack) {
  PollPace pace;
  EXPECT_EQ(pace.AfterPass(PassReport{}, 0.0).waitMilliseconds, PollPace::kUsualGapMilliseconds);
  // The wait doubles from 7000 to 28000; the next doubling would give 56000 and is held at 30000.
  const int waits[] = {7000, 14000, 28000, 30000, 30000};
  for (int wait : waits) {
    const PaceStep step = pace.AfterPass(Ended(0, kDown), 0.0);
    EXPECT_EQ(step.kind, PaceKind::Outage);
    EXPECT_EQ(step.waitMilliseconds, wait);
  }
  // The probe reached the platform, then a later row failed: usual again.
  EXPECT_EQ(pace.AfterPass(Ended(1, kDown), 0.0).kind, PaceKind::Usual);
  // The answered pass cleared the back-off, so a new outage starts at 7000 again instead of 30000.
  EXPECT_EQ(pace.AfterPass(Ended(0, kDown), 0.0).waitMilliseconds, 7000);

  // Over a two-minute outage the passes ask at most a handful of times.
  PollPace fresh;
  // The count starts at 1 for the pass that met the outage. With the plain waits above, five of
  // them end at 109000 and the sixth passes 120000, which makes 6 passes.
  int passes = 1, elapsed = 0;
  while ((elapsed += fresh.AfterPass(Ended(0, kDown), 0.5).waitMilliseconds) < 120000) ++passes;
  EXPECT_LE(passes, 7);
}

TEST(PollPaceTest, ABusyPlatformIsLeftAloneForTheTimeItNamed) {
  PollPace pace;
  // The 12 in kBusy is in seconds and sets the wait, although three rows were answered before it.
  const PaceStep step = pace.AfterPass(Ended(3, kBusy), 0.0);
  EXPECT_EQ(step.kind, PaceKind::Busy);
  EXPECT_EQ(step.waitMilliseconds, 12000);
}

TEST(PollPaceTest, TheStatusLineSaysWhatIsWrongAndWhenTheNextTryComes) {
  // The second argument is the seconds still left, so the text can count down while the step stays
  // the same; at 0 it says that the retry is under way.
  EXPECT_EQ(LinkNoticeText({PaceKind::Outage, 7000, kDown}, 7), "网络中断，7秒后重试");
  EXPECT_EQ(LinkNoticeText({PaceKind::Outage, 7000, kDown}, 0), "网络中断，正在重试");
  EXPECT_EQ(LinkNoticeText({PaceKind::Outage, 7000, kProxyDown}, 5),
            "无法通过代理服务器 localhost:8118 连接平台，5秒后重试");
  EXPECT_EQ(LinkNoticeText({PaceKind::Busy, 12000, kBusy}, 12), "平台繁忙，12秒后继续");
  EXPECT_EQ(LinkNoticeText({PaceKind::Usual, 3500, {}}, 3), "");
}

}  // namespace
}  // namespace norvak
