#include "web/pumping_delay_win.h"

#include <windows.h>

namespace norvak {
namespace {

class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
  ~ScopedHandle() {
    if (handle_) CloseHandle(handle_);
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Dispatches what is queued; returns false when WM_QUIT was taken out.
bool DispatchPendingMessages(int& quitCode) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quitCode = static_cast<int>(message.wParam);
      return false;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

}  // namespace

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
