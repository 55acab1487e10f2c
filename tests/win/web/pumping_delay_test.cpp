/*
 * Checks on the real clock that PumpingDelay holds its caller for the asked time while window
 * messages still get handled. A second thread posts a click early in the wait; the window
 * procedure, run on the waiting thread, stores the time in a global, and the test compares it with
 * the start and end.
 */
#include "web/pumping_delay_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <thread>

namespace norvak {
namespace {

using Clock = std::chrono::steady_clock;

// The default value means no click yet. Windows calls the procedure on the thread that made the
// window, so no lock is needed.
Clock::time_point clickedAt;

LRESULT CALLBACK RecordingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    clickedAt = Clock::now();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(PumpingDelayTest, WaitsTheTimeWhileAClickIsHandled) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = RecordingWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"PumpingDelayTestWindow";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowW(L"PumpingDelayTestWindow", L"wait", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                              nullptr, windowClass.hInstance, nullptr);
  HWND button = CreateWindowW(L"BUTTON", L"click", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 30, window,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(101)), windowClass.hInstance, nullptr);
  ASSERT_NE(button, nullptr);
  clickedAt = {};

  // The click arrives from outside while the wait is under way.
  std::thread clicker([button] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Posting returns at once and leaves the click in the queue of the button's thread, which is
    // busy waiting: it is handled in time only if the wait pumps.
    PostMessageW(button, BM_CLICK, 0, 0);
  });
  const auto start = Clock::now();
  EXPECT_TRUE(PumpingDelay(1500));
  const auto end = Clock::now();
  clicker.join();

  EXPECT_GE(end - start, std::chrono::milliseconds(1490));
  EXPECT_LT(end - start, std::chrono::milliseconds(2500));
  ASSERT_NE(clickedAt, Clock::time_point{});
  EXPECT_LT(clickedAt, end);
  EXPECT_LT(clickedAt - start, std::chrono::milliseconds(1000));
  DestroyWindow(window);
}

TEST(PumpingDelayTest, UnitsScaleTheWait) {
  const auto start = Clock::now();
  PumpingDelay(1, 1);  // one second
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(990));
}

}  // namespace
}  // namespace norvak
