/*
 * Decides after each row's call whether the polling pass goes on, and after each pass how long to
 * wait, then words that wait for the status line. Only the count of failed passes in a row is kept
 * between passes.
 */
#include "workspace/poll_pace.h"

#include <algorithm>

namespace norvak {
namespace {

bool IsPause(const LinkReport& link) {
  return link.outcome == LinkOutcome::Busy || link.outcome == LinkOutcome::Paused;
}

}  // namespace

bool PassGoesOn(const PassReport& soFar, const LinkReport& link) {
  if (ReachedPlatform(link)) return true;
  if (IsPause(link)) return false;
  return soFar.reached > 0;
}

PaceStep PollPace::AfterPass(const PassReport& pass, double random01) {
  PaceStep step;
  // Tested first, so a pause wins even after answered rows and leaves the failure count as it was;
  // a wait of 0 seconds becomes 1000 ms.
  if (pass.endedEarly && IsPause(pass.ending)) {
    step.kind = PaceKind::Busy;
    step.link = pass.ending;
    step.waitMilliseconds = std::max(1, pass.ending.waitSeconds) * 1000;
    return step;
  }
  // A pass over no rows lands here too, as nothing ended it early.
  if (!pass.endedEarly || pass.reached > 0) {
    failuresInARow_ = 0;
    step.waitMilliseconds = kUsualGapMilliseconds;
    return step;
  }
  ++failuresInARow_;
  step.kind = PaceKind::Outage;
  step.link = pass.ending;
  step.waitMilliseconds = BackoffMilliseconds(kOutageSteps, failuresInARow_, random01);
  return step;
}

std::string LinkNoticeText(const PaceStep& step, int secondsLeft) {
  const std::string seconds = std::to_string(secondsLeft);
  switch (step.kind) {
    case PaceKind::Usual: return {};
    case PaceKind::Busy: return secondsLeft > 0 ? "平台繁忙，" + seconds + "秒后继续" : "平台繁忙，正在继续";
    case PaceKind::Outage: {
      std::string problem = LinkProblemText(step.link);
      if (problem.empty()) problem = "网络中断";
      return problem + (secondsLeft > 0 ? "，" + seconds + "秒后重试" : "，正在重试");
    }
  }
  return {};
}

}  // namespace norvak
