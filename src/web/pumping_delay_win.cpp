#include "web/pumping_delay_win.h"

#include <windows.h>

#include "web/message_pump_win.h"
#include "web/scoped_handle_win.h"

namespace norvak {

bool PumpingDelay(long long amount, int unit) {
  const long long milliseconds = DelayMilliseconds(amount, unit);
  ScopedHandle timer(CreateWaitableTimerW(nullptr, TRUE, nullptr));
  LARGE_INTEGER dueTime;
  // Relative due time, in 100 ns units.
  dueTime.QuadPart = -(milliseconds > 0x7FFFFFFFFFFFLL ? 0x7FFFFFFFFFFFLL : milliseconds) * 10'000;
  if (!timer.get() || !SetWaitableTimer(timer.get(), &dueTime, 0, nullptr, nullptr, FALSE)) {
    Sleep(static_cast<DWORD>(milliseconds > 0xFFFFFFFELL ? 0xFFFFFFFE : milliseconds));
    return true;
  }
  HANDLE handles[] = {timer.get()};
  while (true) {
    // MWMO_INPUTAVAILABLE: also wake for messages that were already queued
    // (and seen) before the wait began.
    const DWORD woken = MsgWaitForMultipleObjectsEx(1, handles, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken != WAIT_OBJECT_0 + 1) break;  // the timer, or nothing left to wait on
    int quitCode = 0;
    if (!DispatchPendingMessages(quitCode)) {
      // The wait is no place to end the loop: finish the time, then hand the
      // quit on to the thread's own message loop.
      WaitForSingleObject(timer.get(), INFINITE);
      PostQuitMessage(quitCode);
      break;
    }
  }
  return true;
}

}  // namespace norvak
