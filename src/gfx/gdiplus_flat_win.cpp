#include "gfx/gdiplus_flat_win.h"

#include <string>

namespace norvak {

thread_local Gdiplus::GpStatus gfxLastStatus = Gdiplus::Ok;

namespace gfx_detail {

namespace {

// From the system folder only: the program's own folder is writable by
// design (updates are saved there), so a file planted there must never load.
HMODULE LoadSystemGdiplus() {
  if (HMODULE library = LoadLibraryExW(L"gdiplus.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return library;
  // Systems without that search flag (Windows 7 before its loader update)
  // refuse it; a full path searches nowhere else either.
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  return LoadLibraryExW((std::wstring(folder, length) + L"\\gdiplus.dll").c_str(), nullptr,
                        LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

void* FlatAddress(const char* name) {
  static const HMODULE library = LoadSystemGdiplus();
  if (library == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(library, name));
}

}  // namespace gfx_detail

}  // namespace norvak
