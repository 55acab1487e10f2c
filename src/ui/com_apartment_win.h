#pragma once
// The thread's single-threaded COM apartment, for as long as the object
// lives. A screen reader's calls into the windows' accessible objects come
// through COM, and reach the window's thread only when that thread has an
// apartment; the shell's functions want one too.
#include <objbase.h>

namespace norvak {

class ComApartment {
 public:
  ComApartment() : entered_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ComApartment() {
    if (entered_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool entered_;
};

}  // namespace norvak
