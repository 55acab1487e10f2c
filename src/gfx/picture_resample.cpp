#include "gfx/picture_resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace norvak {

namespace {

constexpr int kWeightBits = 12;
constexpr int kWeightOne = 1 << kWeightBits;
// The first pass keeps 4 more bits than a channel has; the second takes
// them off with the weights' own.
constexpr int kCarryBits = 4;

// The source pixels that make one target pixel along an axis, and their
// weights in 1/4096, summing to exactly 4096.
struct Taps {
  int first = 0;
  std::vector<int> weights;
};

std::vector<Taps> TapsFor(int sourceSize, int targetSize) {
  std::vector<Taps> taps(static_cast<std::size_t>(targetSize));
  const double step = static_cast<double>(sourceSize) / targetSize;
  const double reach = std::max(step, 1.0);
  std::vector<double> raw;
  for (int i = 0; i < targetSize; ++i) {
    const double centre = (i + 0.5) * step - 0.5;
    int first = static_cast<int>(std::ceil(centre - reach));
    int last = static_cast<int>(std::floor(centre + reach));
    first = std::max(first, 0);
    last = std::min(last, sourceSize - 1);
    raw.clear();
    double total = 0;
    for (int s = first; s <= last; ++s) {
      const double weight = std::max(0.0, 1.0 - std::abs(s - centre) / reach);
      raw.push_back(weight);
      total += weight;
    }
    Taps& tap = taps[static_cast<std::size_t>(i)];
    if (total <= 0) {  // the centre lies past an edge: take the edge pixel
      tap.first = std::clamp(static_cast<int>(std::lround(centre)), 0, sourceSize - 1);
      tap.weights = {kWeightOne};
      continue;
    }
    tap.first = first;
    int given = 0;
    std::size_t heaviest = 0;
    for (std::size_t k = 0; k < raw.size(); ++k) {
      const int weight = static_cast<int>(std::lround(raw[k] / total * kWeightOne));
      tap.weights.push_back(weight);
      given += weight;
      if (weight > tap.weights[heaviest]) heaviest = k;
    }
    // Rounding must neither brighten nor darken a flat picture.
    tap.weights[heaviest] += kWeightOne - given;
  }
  return taps;
}

void NarrowRow(const std::uint8_t* row, int bytesPerPixel, const std::vector<Taps>& across, std::uint16_t* out) {
  for (const Taps& tap : across) {
    std::uint32_t sums[4] = {0, 0, 0, 0};
    const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(tap.first) * bytesPerPixel;
    for (int weight : tap.weights) {
      const auto w = static_cast<std::uint32_t>(weight);
      sums[0] += pixel[0] * w;
      sums[1] += pixel[1] * w;
      sums[2] += pixel[2] * w;
      sums[3] += (bytesPerPixel == 4 ? pixel[3] : 255u) * w;
      pixel += bytesPerPixel;
    }
    for (std::uint32_t sum : sums) {
      *out++ = static_cast<std::uint16_t>((sum + (1u << (kWeightBits - kCarryBits - 1))) >> (kWeightBits - kCarryBits));
    }
  }
}

}  // namespace

bool ResamplePixels(const PixelView& source, const PixelTarget& target) {
  if (!source.bytes || !target.pixels || source.width <= 0 || source.height <= 0 || target.width <= 0 ||
      target.height <= 0 || (source.bytesPerPixel != 3 && source.bytesPerPixel != 4)) {
    return false;
  }
  const std::vector<Taps> across = TapsFor(source.width, target.width);
  const std::vector<Taps> down = TapsFor(source.height, target.height);

  // Rows narrowed to the target's width, four channels each, in a ring as
  // deep as the most rows one target row takes: rows in use at once are
  // consecutive, so they never share a place.
  std::size_t depth = 1;
  for (const Taps& tap : down) depth = std::max(depth, tap.weights.size());
  const std::size_t rowLength = static_cast<std::size_t>(target.width) * 4;
  std::vector<std::uint16_t> ring(rowLength * depth);
  std::vector<int> held(depth, -1);

  constexpr int kShift = kWeightBits + kCarryBits;
  std::vector<std::uint32_t> sums(rowLength);
  for (int y = 0; y < target.height; ++y) {
    const Taps& tap = down[static_cast<std::size_t>(y)];
    std::fill(sums.begin(), sums.end(), 1u << (kShift - 1));
    int sourceRow = tap.first;
    for (int weight : tap.weights) {
      const std::size_t place = static_cast<std::size_t>(sourceRow) % depth;
      std::uint16_t* row = ring.data() + rowLength * place;
      if (held[place] != sourceRow) {
        NarrowRow(source.bytes + static_cast<std::ptrdiff_t>(sourceRow) * source.stride, source.bytesPerPixel,
                  across, row);
        held[place] = sourceRow;
      }
      const auto w = static_cast<std::uint32_t>(weight);
      for (std::size_t i = 0; i < rowLength; ++i) sums[i] += row[i] * w;
      ++sourceRow;
    }
    std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride;
    for (int x = 0; x < target.width; ++x) {
      const std::uint32_t* channels = sums.data() + static_cast<std::size_t>(x) * 4;
      std::uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) pixel |= std::min<std::uint32_t>(channels[c] >> kShift, 255) << (8 * c);
      out[x] = pixel;
    }
  }
  return true;
}

}  // namespace norvak
