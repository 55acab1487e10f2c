/*
 * Remembers for each origin until when calls are held back, in one map guarded by one mutex.
 * NoteBusy sets or extends a pause, PausedUntil reads it, and NoteAnswered ends the run of busy
 * answers. The time and the random number come in as arguments; no clock is read here.
 */
#include "web/platform_pauses.h"

#include <algorithm>

namespace norvak {

std::optional<PlatformPauses::Clock::time_point> PlatformPauses::PausedUntil(const std::string& origin,
                                                                             Clock::time_point now) const {
  std::lock_guard lock(mutex_);
  const auto found = pauses_.find(origin);
  // A pause ending exactly now is over. Its entry stays in the map, since busyInARow must outlast
  // the pause for the next one to grow.
  if (found == pauses_.end() || found->second.until <= now) return std::nullopt;
  return found->second.until;
}

PlatformPauses::Clock::time_point PlatformPauses::NoteBusy(const std::string& origin,
                                                           std::optional<int> retryAfterSeconds,
                                                           Clock::time_point now, double random01) {
  std::lock_guard lock(mutex_);
  Pause& pause = pauses_[origin];
  ++pause.busyInARow;
  // The count rises even when Retry-After decides the wait, so a later answer without that header
  // starts further up the steps.
  const auto wait = retryAfterSeconds ? std::chrono::milliseconds(std::chrono::seconds(*retryAfterSeconds))
                                      : std::chrono::milliseconds(BackoffMilliseconds(kBusySteps, pause.busyInARow,
                                                                                      random01));
  // A later answer never shortens a pause another call was already given.
  pause.until = std::max(pause.until, now + wait);
  return pause.until;
}

void PlatformPauses::NoteAnswered(const std::string& origin) {
  std::lock_guard lock(mutex_);
  const auto found = pauses_.find(origin);
  // Only the count is reset: a pause still running keeps its end.
  if (found != pauses_.end()) found->second.busyInARow = 0;
}

PlatformPauses& SharedPlatformPauses() {
  static PlatformPauses pauses;
  return pauses;
}

int SecondsUntil(PlatformPauses::Clock::time_point until, PlatformPauses::Clock::time_point now) {
  if (until <= now) return 0;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
  // Adding 999 rounds up: 1 ms left gives 1000 / 1000 = 1, and 2000 ms gives 2999 / 1000 = 2.
  return static_cast<int>((left + 999) / 1000);
}

}  // namespace norvak
