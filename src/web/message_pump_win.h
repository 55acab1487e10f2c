#pragma once
// The dispatching step of the waits that keep a thread's windows alive
// (PumpingDelay, CallOffThread).
namespace norvak {

// Dispatches what is queued for the calling thread, keys through the dialog
// manager as the program's own loop does (Tab, Enter). Returns false when
// WM_QUIT was taken out; its exit code is then in `quitCode`.
bool DispatchPendingMessages(int& quitCode);

}  // namespace norvak
