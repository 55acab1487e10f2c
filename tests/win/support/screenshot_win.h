#pragma once
#include <windows.h>

#include <string>

namespace norvak::test {

// Saves what the screen shows inside the window's rectangle as
// artifacts/screenshots/<name>.png, for a person to look at (black where the
// window reaches past the screen). Under scripts/wine-run a test program has
// a desktop of its own, so no other program's window lies over it. Returns
// false when nothing could be captured or written.
bool SaveWindowScreenshot(HWND window, const std::wstring& name);

// Dispatches this thread's messages for the given time, so windows paint and
// posted work runs.
void PumpMessagesFor(DWORD milliseconds);

// Takes out a WM_QUIT waiting for this thread. The program ends with its last
// window, which posts the quit; a test goes on and opens the next window, and
// a quit still pending would make that window's calls give up at once.
void DiscardQuit();

// Pumps messages until the condition holds or the time is up; true when it held.
template <typename Condition>
bool PumpUntil(Condition condition, DWORD timeoutMilliseconds) {
  DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeoutMilliseconds) return false;
    PumpMessagesFor(20);
  }
  return true;
}

}  // namespace norvak::test
