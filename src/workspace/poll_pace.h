#pragma once
// How the polling passes follow the link. A pass asks every waiting row
// while the platform answers; when a pass reaches it for no row (the link is
// down, the proxy fails), the next passes are single probes whose waits
// double from the usual gap up to 30 s, and the first answer brings the
// usual pace back at once. A platform that asked to be left alone is left
// alone until the time it named. Rows the platform did not answer keep
// their texts: nothing is lost, only asked again later.
#include <string>

#include "web/backoff.h"
#include "web/exchange_result.h"

namespace norvak {

struct PassReport {
  int reached = 0;    // rows the platform answered in this pass
  LinkReport ending;  // the link of the call that ended the pass early
  bool endedEarly = false;
};

// Whether a pass goes on after a row's call with this link: a pause ends it
// (every call to the platform waits), and so does a call that did not reach
// the platform while no row of the pass has been answered yet (the probe).
bool PassGoesOn(const PassReport& soFar, const LinkReport& link);

enum class PaceKind { Usual, Outage, Busy };

struct PaceStep {
  PaceKind kind = PaceKind::Usual;
  int waitMilliseconds = 0;  // before the next pass starts
  LinkReport link;           // what cut the link off (Outage, Busy)
};

class PollPace {
 public:
  static constexpr int kUsualGapMilliseconds = 3500;
  static constexpr BackoffSteps kOutageSteps{2 * kUsualGapMilliseconds, 30000};

  // The step after a pass; `random01` in [0, 1) shortens an outage's wait.
  PaceStep AfterPass(const PassReport& pass, double random01);

 private:
  int failuresInARow_ = 0;
};

// The status line while the link is cut off: "网络中断，N秒后重试",
// "平台繁忙，N秒后继续", or the proxy's or certificate's problem with the
// time of the next try; once the time is up, that the next try runs.
std::string LinkNoticeText(const PaceStep& step, int secondsLeft);

}  // namespace norvak
