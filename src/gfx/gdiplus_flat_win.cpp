#include "gfx/gdiplus_flat_win.h"

namespace norvak {

Gdiplus::GpStatus gfxLastStatus = Gdiplus::Ok;

namespace gfx_detail {

void* FlatAddress(const char* name) {
  static const HMODULE library = LoadLibraryW(L"gdiplus.dll");
  if (library == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(library, name));
}

}  // namespace gfx_detail

}  // namespace norvak
