/*
 * Tests which thread a call runs on, what the caller's window does meanwhile and how a quit
 * message cuts the wait short. OwnWindow turns the test's thread into one that owns a window, and
 * TakeQuit removes a pending quit. The last test steers its worker with two events and watches a
 * weak pointer to learn when the worker has released its data.
 */
#include "web/off_thread_call_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/message_probe_win.h"
#include "web/scoped_handle_win.h"

namespace norvak {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A plain top-level window, so the test's thread owns one as a UI thread does.
class OwnWindow {
 public:
  OwnWindow() {
    window_ = CreateWindowW(L"Static", L"off-thread", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  }
  ~OwnWindow() { DestroyWindow(window_); }
  HWND get() const { return window_; }

 private:
  HWND window_;
};

// The filter lets only WM_QUIT through and other messages stay queued. With no quit pending, code
// is left as it was.
bool TakeQuit(int& code) {
  MSG message;
  if (!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
  code = static_cast<int>(message.wParam);
  return true;
}

TEST(OffThreadCallTest, WhereTheCallRuns) {
  const DWORD caller = GetCurrentThreadId();
  auto threadOfCall = [] { return CallOffWindowThread([] { return GetCurrentThreadId(); }); };
  {
    OwnWindow window;
    ASSERT_NE(window.get(), nullptr);
    EXPECT_TRUE(ThreadOwnsWindows());
    EXPECT_NE(threadOfCall(), caller) << "a window's thread hands the call to a worker";
  }
  DWORD worker = 0, ranOn = 0, ranWhileQuitting = 0;
  // A fresh thread owns no window, and the quit posted here disappears with it instead of reaching
  // later tests.
  std::thread([&] {
    worker = GetCurrentThreadId();
    ranOn = threadOfCall();
    PostQuitMessage(0);
    ranWhileQuitting = threadOfCall();
  }).join();
  EXPECT_EQ(ranOn, worker) << "a thread without windows calls directly";
  // Zero is the value-initialized result handed back when the call never ran; no thread has the id
  // 0.
  EXPECT_EQ(ranWhileQuitting, 0u) << "a quitting thread calls nothing";
}

TEST(OffThreadCallTest, TheWindowAnswersWhileTheCallRunsAndGetsItsResult) {
  OwnWindow window;
  test::MessageProbe probe(window.get(), milliseconds(100));
  const auto start = Clock::now();
  const std::string result = CallOffThread([] {
    Sleep(1500);
    return std::string("answer");
  });
  const auto took = Clock::now() - start;
  probe.Stop();
  EXPECT_EQ(result, "answer");
  // Slightly under the 1500 ms sleep, to allow for timer granularity.
  EXPECT_GE(took, milliseconds(1490));
  EXPECT_GE(probe.RoundTrips().size(), 10u);
  EXPECT_EQ(probe.Unanswered(), 0);
  EXPECT_LT(probe.Worst(), 100.0) << probe.Summary();
  // An exception thrown on the worker has to reach the caller with its type intact.
  EXPECT_THROW(CallOffThread([]() -> int { throw std::runtime_error("no"); }), std::runtime_error);
}

TEST(OffThreadCallTest, QuitEndsTheWaitAtOnceAndTheWorkerFinishesAlone) {
  OwnWindow window;
  // Manual-reset events stay signalled once set, so it does not matter whether the wait or the set
  // comes first.
  ScopedHandle started(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ScopedHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  auto owned = std::make_shared<int>(42);  // what the worker holds
  std::weak_ptr<int> watch = owned;
  const DWORD caller = GetCurrentThreadId();
  std::thread quitter([&] {
    // Holds the quit back until the worker is running, so that it interrupts a wait in progress
    // and not a call yet to start.
    WaitForSingleObject(started.get(), 10000);
    PostThreadMessageW(caller, WM_QUIT, 7, 0);
  });

  const auto start = Clock::now();
  const int result = CallOffThread(
      [owned = std::move(owned), started = started.get(), release = release.get()] {
        SetEvent(started);
        WaitForSingleObject(release, 10000);
        return *owned;
      },
      -1);
  const auto took = Clock::now() - start;
  quitter.join();
  EXPECT_EQ(result, -1) << "no answer";
  EXPECT_LT(took, milliseconds(2000));
  EXPECT_FALSE(watch.expired()) << "the worker still runs and owns its part";

  // The quit waits for the thread's own loop; until it is taken, no call starts.
  int calls = 0;
  // Capturing calls by reference is fine because the pending quit keeps the lambda from running.
  // The result is the default int, 0.
  EXPECT_EQ(CallOffThread([&] { return ++calls; }), 0);
  EXPECT_EQ(calls, 0);
  int quitCode = 0;
  ASSERT_TRUE(TakeQuit(quitCode));
  EXPECT_EQ(quitCode, 7);

  // Lets the worker finish. Polling until watch expires also keeps both events open for as long as
  // the worker may use them, up to five seconds.
  SetEvent(release.get());
  const auto released = Clock::now();
  while (!watch.expired() && Clock::now() - released < milliseconds(5000)) Sleep(10);
  EXPECT_TRUE(watch.expired()) << "the worker let go of what it owned";
}

}  // namespace
}  // namespace norvak
