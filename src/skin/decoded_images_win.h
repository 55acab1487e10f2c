#pragma once
// Pictures held as bytes, decoded once: a hover step must not decode a PNG.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "gfx/gfx_bitmap_win.h"

namespace norvak {

class DecodedImages {
 public:
  // The decoded picture, or null when the bytes are empty or not a picture.
  const GfxBitmap* Get(std::span<const std::uint8_t> bytes);
  // The picture's mean colour, measured once on the decoded picture: every
  // window skinned with the same picture gets the same colour without a
  // decode of its own. Nullopt when the bytes are no picture.
  std::optional<COLORREF> MeanColour(std::span<const std::uint8_t> bytes,
                                     const std::function<std::optional<COLORREF>(GfxBitmap&)>& measure);

 private:
  struct Decoded {
    std::unique_ptr<GfxBitmap> image;
    std::optional<std::optional<COLORREF>> mean;  // set once measured
  };
  Decoded& Find(std::span<const std::uint8_t> bytes);

  // Keyed by content, not address: records come and go, bytes repeat.
  std::map<std::pair<std::size_t, std::uint64_t>, Decoded> images_;
};

}  // namespace norvak
