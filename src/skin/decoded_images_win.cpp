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

DecodedImages::~DecodedImages() { AwaitPrefetch(); }

void DecodedImages::Prefetch(std::span<const std::uint8_t> bytes,
                             std::function<std::optional<COLORREF>(GfxBitmap&)> measure) {
  AwaitPrefetch();
  if (bytes.empty()) return;
  // Until it is joined, only that thread touches the table.
  prefetch_ = std::thread([this, bytes, measure = std::move(measure)] { MeanOf(bytes, measure); });
}

void DecodedImages::AwaitPrefetch() {
  if (prefetch_.joinable()) prefetch_.join();
}

DecodedImages::Decoded& DecodedImages::Find(std::span<const std::uint8_t> bytes) {
  auto key = std::make_pair(bytes.size(), Fnv1a(bytes));
  auto found = images_.find(key);
  if (found != images_.end()) return found->second;
  auto image = std::make_unique<GfxBitmap>();
  if (!image->LoadFromBytes(bytes)) image.reset();
  return images_.emplace(key, Decoded{std::move(image), std::nullopt}).first->second;
}

std::optional<COLORREF> DecodedImages::MeanOf(std::span<const std::uint8_t> bytes,
                                              const std::function<std::optional<COLORREF>(GfxBitmap&)>& measure) {
  if (bytes.empty()) return std::nullopt;
  Decoded& decoded = Find(bytes);
  if (!decoded.image) return std::nullopt;
  if (!decoded.mean) decoded.mean = measure(*decoded.image);
  return *decoded.mean;
}

const GfxBitmap* DecodedImages::Get(std::span<const std::uint8_t> bytes) {
  AwaitPrefetch();
  if (bytes.empty()) return nullptr;
  return Find(bytes).image.get();
}

std::optional<COLORREF> DecodedImages::MeanColour(std::span<const std::uint8_t> bytes,
                                                  const std::function<std::optional<COLORREF>(GfxBitmap&)>& measure) {
  AwaitPrefetch();
  return MeanOf(bytes, measure);
}

}  // namespace norvak
