/*
 * Decodes each distinct content once and hands out pointers to pictures that the map keeps owning.
 */
#include "skin/decoded_images_win.h"

namespace norvak {

namespace {

std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

const GfxBitmap* DecodedImages::Get(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  auto key = std::make_pair(bytes.size(), Fnv1a(bytes));
  auto found = images_.find(key);
  if (found != images_.end()) return found->second.get();
  auto image = std::make_unique<GfxBitmap>();
  if (!image->LoadFromBytes(bytes)) image.reset();
  const GfxBitmap* result = image.get();
  // A failed decode is stored as null too, so bytes that are no picture are not decoded again at
  // the next call.
  images_.emplace(key, std::move(image));
  return result;
}

}  // namespace norvak
