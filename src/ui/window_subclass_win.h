#pragma once
// Subclassing by a chain of procedures, as SetWindowSubclass, DefSubclassProc
// and RemoveWindowSubclass do it and with the same procedure type, but with
// the chain kept in this process. The system's helpers keep it in a window
// property, and under Wine each read of one is a round trip to the server:
// with four procedures on the number list that was some twenty trips for
// every cell a polling pass writes.
//
// The newest procedure is called first; CallNextSubclass hands the message
// on down the chain and, after the last, to the window's own procedure. A
// procedure may add or remove itself or others while a message is under way.
// After WM_NCDESTROY has passed the chain, the window gets its own procedure
// back and the chain is forgotten. Like the system's helpers, these work on
// windows of the calling thread only.
#include <windows.h>

#include <commctrl.h>

namespace norvak {

bool AddSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
bool RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
LRESULT CallNextSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace norvak
