#include "skin/working_set_flush_win.h"

#include <windows.h>

namespace norvak {

namespace {

DWORD WINAPI FlushWorkingSet(void*) {
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
  return 0;
}

}  // namespace

void StartWorkingSetFlush() {
  HANDLE thread = CreateThread(nullptr, 0, FlushWorkingSet, nullptr, 0, nullptr);
  // Nobody waits for it: the handle is not needed past the start.
  if (thread) CloseHandle(thread);
}

}  // namespace norvak
