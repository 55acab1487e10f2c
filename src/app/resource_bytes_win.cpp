/*
 * Finds RCDATA resources in the program's module and returns views of them without copying.
 * GlyphBytes builds on ResourceBytes, adding an offset to reach a scaled variant.
 */
#include "app/resource_bytes_win.h"

#include <windows.h>

#include "gfx/picture_scale.h"
#include "resources/resource_ids.h"

namespace norvak {

std::span<const std::uint8_t> ResourceBytes(int resourceId) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) return {};
  const void* bytes = LockResource(loaded);
  DWORD size = SizeofResource(module, found);
  // Every failure ends in an empty span, which GlyphBytes takes as "no such variant".
  if (!bytes || size == 0) return {};
  return {static_cast<const std::uint8_t*>(bytes), size};
}

std::span<const std::uint8_t> GlyphBytes(int baseResourceId, int dpi) {
  const int scale = PictureScaleFor(dpi);
  // Scales other than 200 and 150 get offset 0 and go straight to the base picture.
  const int offset = scale == 200 ? IDR_PICTURES_200_OFFSET : scale == 150 ? IDR_PICTURES_150_OFFSET : 0;
  if (offset != 0) {
    if (auto scaled = ResourceBytes(baseResourceId + offset); !scaled.empty()) return scaled;
  }
  return ResourceBytes(baseResourceId);
}

}  // namespace norvak
