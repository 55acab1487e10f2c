#pragma once
// A tooltip over a report list that shows the whole text of the cell under
// the pointer when the column cuts it off.
#include <windows.h>

namespace norvak {

class CellTips {
 public:
  CellTips() = default;
  CellTips(const CellTips&) = delete;
  CellTips& operator=(const CellTips&) = delete;
  ~CellTips() { Detach(); }

  bool Attach(HWND list);
  void Detach();

 private:
  static LRESULT CALLBACK TipProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                  DWORD_PTR self);
  void OnMouseMove(LPARAM point);
  void ShowText(const wchar_t* text);

  HWND list_ = nullptr;
  HWND tooltip_ = nullptr;
  int row_ = -1, column_ = -1;  // the cell the tip speaks of
};

}  // namespace norvak
