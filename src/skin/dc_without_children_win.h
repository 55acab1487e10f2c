#pragma once
// A DC of a window that leaves its visible, opaque children out, so that
// showing the back buffer never paints over a control.
#include <windows.h>

namespace norvak {

class DcWithoutChildren {
 public:
  // Uses `dc` when given (its clip region is restored afterwards), else the
  // window's own DC, released at the end.
  DcWithoutChildren(HWND window, HDC dc);
  DcWithoutChildren(const DcWithoutChildren&) = delete;
  DcWithoutChildren& operator=(const DcWithoutChildren&) = delete;
  ~DcWithoutChildren();

  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
  bool owned_;
  int savedState_ = 0;
};

}  // namespace norvak
