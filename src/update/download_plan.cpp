#include "update/download_plan.h"

#include <algorithm>

namespace norvak {

std::uint64_t DownloadBlockCount(std::uint64_t total) {
  return total / kDownloadBlockSize + (total % kDownloadBlockSize != 0 ? 1 : 0);
}

int DownloadWorkerCount(int requestedParts, std::uint64_t blocks) {
  if (blocks == 0) return 0;
  std::uint64_t parts = static_cast<std::uint64_t>(std::max(requestedParts, 1));
  return static_cast<int>(std::min(parts, blocks));
}

ByteRange DownloadBlockRange(std::uint64_t number) {
  return {(number - 1) * kDownloadBlockSize, number * kDownloadBlockSize - 1};
}

ViewWindow ChunkViewWindow(std::uint64_t position, std::uint64_t length) {
  std::uint64_t offset = position - position % kViewAlignment;
  return {offset, position - offset + length, position - offset};
}

bool ChunkFitsBlock(std::uint64_t blockNumber, std::uint64_t position, std::uint64_t length,
                    std::uint64_t total) {
  ByteRange range = DownloadBlockRange(blockNumber);
  std::uint64_t end = std::min(range.last + 1, total);
  return position >= range.first && position <= end && length <= end - position;
}

std::optional<std::uint64_t> ParseContentLength(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

bool RateFloor::Sample(std::uint64_t nowMs, std::uint64_t received) {
  if (below_) return false;
  points_.push_back({nowMs, received});
  // Keep one point at or before the window's start, the base of the check.
  while (points_.size() > 1 && points_[1].atMs + windowMs_ <= nowMs) points_.pop_front();
  const Point& base = points_.front();
  const std::uint64_t span = nowMs - base.atMs;
  if (span < windowMs_) return true;
  below_ = (received - base.received) * 1000 < std::uint64_t{floor_} * span;
  return !below_;
}

int ProgressPercent(std::uint64_t received, std::uint64_t total) {
  if (total == 0) return 0;
  return static_cast<int>(std::min<std::uint64_t>(received, total) * 100 / total);
}

}  // namespace norvak
