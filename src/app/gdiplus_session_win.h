#pragma once
#include <windows.h>

namespace norvak {

// GDI+ started with start-up input version 1 for the life of the object.
// Without GDI+ the program still runs; it just draws no skin.
class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

  bool Started() const { return token_ != 0; }
  ULONG_PTR Token() const { return token_; }
  void Shutdown();

 private:
  ULONG_PTR token_ = 0;
};

}  // namespace norvak
