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

int ProgressPercent(std::uint64_t received, std::uint64_t total) {
  if (total == 0) return 0;
  return static_cast<int>(std::min<std::uint64_t>(received, total) * 100 / total);
}

}  // namespace norvak
