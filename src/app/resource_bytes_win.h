#pragma once
#include <cstdint>
#include <span>

namespace norvak {

// The bytes of an RCDATA resource of this program; empty when it has none.
// The memory belongs to the loaded module and lives as long as the process.
std::span<const std::uint8_t> ResourceBytes(int resourceId);

// A glyph picture (given by its 100 % id) as drawn for the scale nearest the
// DPI (PictureScaleFor); the 100 % bytes where that scale is missing.
std::span<const std::uint8_t> GlyphBytes(int baseResourceId, int dpi);

}  // namespace norvak
