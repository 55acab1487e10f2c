#pragma once
// The skinned top-level windows; a window's position, from 1, is its number.
#include <windows.h>

#include <memory>
#include <vector>

#include "skin/window_skin_win.h"

namespace norvak {

class WindowTable {
 public:
  // 0 when the window is not in the table.
  int NumberOf(HWND window) const;
  // Null for a number outside 1..Count().
  WindowSkin* At(int number) const;
  int Count() const { return static_cast<int>(windows_.size()); }
  // The new record's number.
  int Append(std::unique_ptr<WindowSkin> skin);
  // Removes the record and renumbers the windows after it, with the
  // properties of their controls.
  std::unique_ptr<WindowSkin> Remove(int number);

 private:
  void Renumber(int from);
  std::vector<std::unique_ptr<WindowSkin>> windows_;
};

}  // namespace norvak
