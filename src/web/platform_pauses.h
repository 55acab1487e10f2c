#pragma once
// Pauses a platform asked for (429 or 503), kept per origin and shared by
// every call of the process, so that all rows and buttons keep one deadline.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "web/backoff.h"

namespace norvak {

class PlatformPauses {
 public:
  using Clock = std::chrono::steady_clock;

  // Without a Retry-After the pauses grow as the polling's waits do.
  static constexpr BackoffSteps kBusySteps{7000, 30000};

  // When calls to the origin may go out again; nullopt when they may now.
  std::optional<Clock::time_point> PausedUntil(const std::string& origin, Clock::time_point now) const;

  // A busy answer: the pause lasts what Retry-After asked (already capped),
  // or else grows with each busy answer in a row. Returns its end.
  Clock::time_point NoteBusy(const std::string& origin, std::optional<int> retryAfterSeconds, Clock::time_point now,
                             double random01);

  // Any other answer: the next busy answer starts the growth again.
  void NoteAnswered(const std::string& origin);

 private:
  struct Pause {
    Clock::time_point until{};
    int busyInARow = 0;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Pause> pauses_;
};

// The process's own, used by every platform exchange.
PlatformPauses& SharedPlatformPauses();

// Whole seconds from `now` to `until`, rounded up, as a countdown shows them.
int SecondsUntil(PlatformPauses::Clock::time_point until, PlatformPauses::Clock::time_point now);

}  // namespace norvak
