/*
 * A helper thread polls the simulator's log for the endpoint, then sends a message to a hidden
 * window whose procedure runs the action on the thread that owns it. The send blocks the helper
 * until the action returns, so the result tells it whether the action ran. The destructor
 * dispatches messages until the helper is done, and only then joins it and destroys the window.
 */
#include "support/held_call_win.h"

#include <mutex>

#include "support/screenshot_win.h"
#include "support/simulator_control_win.h"
#include "support/test_paths_win.h"

namespace norvak::test {
namespace {

constexpr wchar_t kRunnerClass[] = L"NorvakTestHeldCallRunner";
constexpr UINT kRunMessage = WM_APP + 77;

LRESULT CALLBACK RunnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunMessage) {
    (*reinterpret_cast<std::function<void()>*>(lParam))();
    // Tells the sender that the action ran; DefWindowProcW would answer 0.
    return 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateRunner() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RunnerProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kRunnerClass;
    RegisterClassW(&windowClass);
  });
  // Message-only: no top-level window of the test's own in the way.
  return CreateWindowW(kRunnerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

// The window is created here, not in the helper, because its procedure runs on the thread that
// created it.
DuringHeldCall::DuringHeldCall(std::string endpoint, std::function<void()> action, DWORD timeoutMilliseconds)
    : action_(std::move(action)), runner_(CreateRunner()) {
  thread_ = std::thread([this, endpoint = std::move(endpoint), timeoutMilliseconds] {
    SimulatorControl simulator(SimulatorOrigin());
    const std::string path = "/api/" + endpoint + ".php";
    const DWORD start = GetTickCount();
    bool seen = false;
    while (!seen && GetTickCount() - start < timeoutMilliseconds) {
      // A prefix test, so a query may follow: "/api/x.php?a=1" matches "/api/x.php". Requests
      // logged before this object existed count too.
      for (const SimLogEntry& entry : simulator.Log()) seen = seen || entry.target.rfind(path, 0) == 0;
      if (!seen) Sleep(50);
    }
    DWORD_PTR result = 0;
    if (seen && SendMessageTimeoutW(runner_, kRunMessage, 0, reinterpret_cast<LPARAM>(&action_), SMTO_NORMAL,
                                    timeoutMilliseconds, &result)) {
      ran_ = result == 1;
    }
    done_ = true;
  });
}

DuringHeldCall::~DuringHeldCall() {
  // The helper may be sending to this thread right now.
  PumpUntil([this] { return done_.load(); }, 60000);
  thread_.join();
  DestroyWindow(runner_);
}

}  // namespace norvak::test
