#include "app/resource_bytes_win.h"

#include <windows.h>

namespace norvak {

std::span<const std::uint8_t> ResourceBytes(int resourceId) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) return {};
  const void* bytes = LockResource(loaded);
  DWORD size = SizeofResource(module, found);
  if (!bytes || size == 0) return {};
  return {static_cast<const std::uint8_t*>(bytes), size};
}

}  // namespace norvak
