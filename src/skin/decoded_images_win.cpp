#include "skin/decoded_images_win.h"

#include <algorithm>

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

// A decoded picture holds on to its decoder, and under Wine the decoder to
// a second copy of every pixel (1.7 MiB for the background): what is kept is
// a copy of the pixels alone, and the decoder goes with the first bitmap.
std::unique_ptr<GfxBitmap> DecodeToKeep(std::span<const std::uint8_t> bytes) {
  GfxBitmap decoded;
  if (!decoded.LoadFromBytes(bytes)) return nullptr;
  auto pixels = std::make_unique<GfxBitmap>();
  const int width = static_cast<int>(decoded.GetWidth()), height = static_cast<int>(decoded.GetHeight());
  // A palette picture is kept in full colour, so no palette needs copying.
  const Gdiplus::PixelFormat format = decoded.GetPixelFormat();
  if (!decoded.CloneAreaI(0, 0, width, height, (format & PixelFormatIndexed) ? PixelFormat32bppARGB : format,
                          *pixels)) {
    return nullptr;
  }
  pixels->SetResolution(decoded.GetHorizontalResolution(), decoded.GetVerticalResolution());
  return pixels;
}

}  // namespace

DecodedImages::~DecodedImages() { AwaitPrefetch(); }

void DecodedImages::Prefetch(std::span<const std::uint8_t> bytes,
                             std::function<std::optional<COLORREF>(GfxBitmap&)> measure, std::optional<SIZE> fitted) {
  AwaitPrefetch();
  fitted_.reset();
  if (bytes.empty()) return;
  // Until it is joined, only that thread touches the table and the layout.
  prefetch_ = std::thread([this, bytes, measure = std::move(measure), fitted] {
    MeanOf(bytes, measure);
    if (fitted) Fit(bytes, *fitted);
  });
}

void DecodedImages::Fit(std::span<const std::uint8_t> bytes, SIZE size) {
  const GfxBitmap* image = Find(bytes).image.get();
  // A picture with alpha is drawn over the back colour, never laid straight.
  if (!image || (image->GetPixelFormat() & PixelFormatAlpha) || size.cx <= 0 || size.cy <= 0) return;
  Fitted layout{{bytes.size(), Fnv1a(bytes)}, size.cx, size.cy, {}};
  layout.pixels.resize(static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy));
  if (image->ResampleInto({layout.pixels.data(), size.cx, size.cy, size.cx})) fitted_ = std::move(layout);
}

bool DecodedImages::TakeFitted(std::span<const std::uint8_t> bytes, const PixelTarget& target) {
  AwaitPrefetch();
  if (!fitted_) return false;
  const Fitted layout = std::move(*fitted_);
  fitted_.reset();
  if (layout.width != target.width || layout.height != target.height || !target.pixels ||
      target.stride < target.width || layout.key != Key{bytes.size(), Fnv1a(bytes)}) {
    return false;
  }
  const auto width = static_cast<std::size_t>(layout.width);
  for (int row = 0; row < layout.height; ++row) {
    std::copy_n(layout.pixels.data() + static_cast<std::size_t>(row) * width, width,
                target.pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(target.stride));
  }
  return true;
}

void DecodedImages::AwaitPrefetch() {
  if (prefetch_.joinable()) prefetch_.join();
}

DecodedImages::Decoded& DecodedImages::Find(std::span<const std::uint8_t> bytes) {
  const Key key{bytes.size(), Fnv1a(bytes)};
  auto found = images_.find(key);
  if (found != images_.end()) return found->second;
  return images_.emplace(key, Decoded{DecodeToKeep(bytes), std::nullopt}).first->second;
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
