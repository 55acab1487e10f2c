#pragma once
// What a screen reader finds in a window of another process, through
// Microsoft Active Accessibility: every element under the window's client
// object, depth first, in the order the reader would visit them.
#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace norvak::test {

struct AccessibleSeen {
  int depth = 0;   // 0 for the window's client object
  long role = 0;
  std::wstring name;
  std::wstring value;
  long state = 0;
  std::wstring action;
};

// Hidden elements (STATE_SYSTEM_INVISIBLE) are left out with what is in them.
std::vector<AccessibleSeen> WalkAccessibleTree(HWND window);

// One line per element, for a failure message: "  [role] name = value {state}".
std::wstring Describe(const std::vector<AccessibleSeen>& elements);

// Runs the default action of the first visible element with that role and name.
bool DoDefaultActionOf(HWND window, long role, const std::wstring& name);

}  // namespace norvak::test
