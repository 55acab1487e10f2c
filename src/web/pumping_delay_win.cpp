#include "web/pumping_delay_win.h"

#include <windows.h>

#include <chrono>

#include "web/message_pump_win.h"

namespace norvak {

namespace {

using Clock = std::chrono::steady_clock;

// What is left of the wait, in whole milliseconds rounded up (a wait cut to
// 0 ms before its end would spin), at most what one wait call takes.
DWORD Remaining(Clock::time_point end) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
  if (left <= 0) return 0;
  return static_cast<DWORD>(left > 0xFFFFFFFELL ? 0xFFFFFFFELL : left);
}

}  // namespace

bool PumpingDelay(long long amount, int unit) {
  long long milliseconds = DelayMilliseconds(amount, unit);
  // Far enough that no wait lasts so long; keeps the clock's sum in range.
  constexpr long long kLongest = 100LL * 365 * 24 * 3600 * 1000;
  if (milliseconds > kLongest) milliseconds = kLongest;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  // A time-out rather than a timer object: the wait costs no handle of its
  // own, which a polling thread that waits after every row would make and
  // close each time.
  for (DWORD left = Remaining(end); left > 0; left = Remaining(end)) {
    // MWMO_INPUTAVAILABLE: also wake for messages that were already queued
    // (and seen) before the wait began.
    const DWORD woken = MsgWaitForMultipleObjectsEx(0, nullptr, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_FAILED) Sleep(left);  // no queue to wait on: the time still passes
    if (woken != WAIT_OBJECT_0) continue;
    int quitCode = 0;
    if (!DispatchPendingMessages(quitCode)) {
      // The wait is no place to end the loop: finish the time, then hand the
      // quit on to the thread's own message loop.
      while (DWORD rest = Remaining(end)) Sleep(rest);
      PostQuitMessage(quitCode);
      break;
    }
  }
  return true;
}

}  // namespace norvak
