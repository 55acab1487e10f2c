#pragma once
// Pictures held as bytes, decoded once: a hover step must not decode a PNG.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "gfx/gfx_bitmap_win.h"

namespace norvak {

class DecodedImages {
 public:
  DecodedImages() = default;
  DecodedImages(const DecodedImages&) = delete;
  DecodedImages& operator=(const DecodedImages&) = delete;
  ~DecodedImages();

  // Starts decoding the bytes, and measuring their mean colour, on a thread
  // of its own while the caller goes on (a window's controls are made in the
  // meantime); the bytes must stay until then. Every lookup first waits for
  // it. One at a time: a second call waits for the first. Given a size, the
  // thread also lays the picture out stretched to it, for the first window
  // that shows it (TakeFitted).
  void Prefetch(std::span<const std::uint8_t> bytes, std::function<std::optional<COLORREF>(GfxBitmap&)> measure,
                std::optional<SIZE> fitted = std::nullopt);

  // The decoded picture, or null when the bytes are empty or not a picture.
  const GfxBitmap* Get(std::span<const std::uint8_t> bytes);
  // The picture's mean colour, measured once on the decoded picture: every
  // window skinned with the same picture gets the same colour without a
  // decode of its own. Nullopt when the bytes are no picture.
  std::optional<COLORREF> MeanColour(std::span<const std::uint8_t> bytes,
                                     const std::function<std::optional<COLORREF>(GfxBitmap&)>& measure);
  // Copies the picture of these bytes, laid out by the prefetch, into the
  // target when both are the same size, as GfxBitmap::ResampleInto would;
  // false when there is no such layout. The layout serves one window and
  // goes, used or not.
  bool TakeFitted(std::span<const std::uint8_t> bytes, const PixelTarget& target);

 private:
  struct Decoded {
    std::unique_ptr<GfxBitmap> image;
    std::optional<std::optional<COLORREF>> mean;  // set once measured
  };
  // Neither waits for a prefetch: the prefetching thread's own way in.
  Decoded& Find(std::span<const std::uint8_t> bytes);
  std::optional<COLORREF> MeanOf(std::span<const std::uint8_t> bytes,
                                 const std::function<std::optional<COLORREF>(GfxBitmap&)>& measure);
  void AwaitPrefetch();

  using Key = std::pair<std::size_t, std::uint64_t>;
  struct Fitted {
    Key key;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
  };
  void Fit(std::span<const std::uint8_t> bytes, SIZE size);

  std::thread prefetch_;
  std::optional<Fitted> fitted_;

  // Keyed by content, not address: records come and go, bytes repeat.
  std::map<Key, Decoded> images_;
};

}  // namespace norvak
