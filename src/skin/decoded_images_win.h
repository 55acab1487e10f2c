#pragma once
// Pictures held as bytes, decoded once: a hover step must not decode a PNG.
#include <cstdint>
#include <map>
#include <memory>
#include <span>

#include "gfx/gfx_bitmap_win.h"

namespace norvak {

class DecodedImages {
 public:
  // The decoded picture, or null when the bytes are empty or not a picture.
  const GfxBitmap* Get(std::span<const std::uint8_t> bytes);

 private:
  // Keyed by content, not address: records come and go, bytes repeat.
  std::map<std::pair<std::size_t, std::uint64_t>, std::unique_ptr<GfxBitmap>> images_;
};

}  // namespace norvak
