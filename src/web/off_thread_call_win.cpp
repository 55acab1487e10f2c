#include "web/off_thread_call_win.h"

#include <windows.h>

#include <system_error>
#include <thread>

#include "web/message_pump_win.h"
#include "web/scoped_handle_win.h"

namespace norvak {
namespace {

// What the waiting thread and the worker share; whichever lets go last frees
// it, so a wait that ended early leaves nothing dangling.
struct Handoff {
  std::function<void()> work;
  ScopedHandle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

BOOL CALLBACK NoteWindow(HWND, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;  // one is enough
}

}  // namespace

bool ThreadOwnsWindows() {
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), NoteWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

bool ThreadIsQuitting() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

bool RunWhilePumping(std::function<void()> work) {
  if (ThreadIsQuitting()) return false;
  auto handoff = std::make_shared<Handoff>();
  if (!handoff->done) return false;
  handoff->work = std::move(work);
  try {
    std::thread([handoff] {
      handoff->work();
      SetEvent(handoff->done.get());
    }).detach();
  } catch (const std::system_error&) {
    return false;
  }
  HANDLE done = handoff->done.get();
  while (true) {
    // MWMO_INPUTAVAILABLE: also wake for messages already queued (and seen)
    // before the wait began. The event comes first when both are ready.
    const DWORD woken = MsgWaitForMultipleObjectsEx(1, &done, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_OBJECT_0) return true;
    if (woken != WAIT_OBJECT_0 + 1) return false;
    int quitCode = 0;
    if (!DispatchPendingMessages(quitCode)) {
      // The program is ending: the answer is not waited for, and the quit goes
      // on to the loop that owns it.
      PostQuitMessage(quitCode);
      return false;
    }
  }
}

}  // namespace norvak
