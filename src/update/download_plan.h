#pragma once
// How a ranged download cuts a file into blocks and where each chunk of a
// block lands in the target file. Pure arithmetic, shared by the Windows
// downloader and its tests.
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

namespace norvak {

inline constexpr std::uint64_t kDownloadBlockSize = 1048576;
// The largest file a download takes: the client is a few MiB, and the
// program folder must not be filled by whoever answers the version call.
inline constexpr std::uint64_t kLargestDownload = 256 * kDownloadBlockSize;
inline constexpr std::uint32_t kDownloadChunkSize = 20480;
// The system's allocation granularity: mapped views start at its multiples.
inline constexpr std::uint64_t kViewAlignment = 65536;

// ceil(total / block size); 0 for an empty file.
std::uint64_t DownloadBlockCount(std::uint64_t total);

// Never more workers than blocks; at least one when there is a block.
int DownloadWorkerCount(int requestedParts, std::uint64_t blocks);

// The inclusive byte range asked for block `number` (1-based). The last
// block's end may lie past the file's end: the server sends what exists.
struct ByteRange {
  std::uint64_t first;
  std::uint64_t last;
};
ByteRange DownloadBlockRange(std::uint64_t number);

// The mapped view that receives `length` bytes at file `position`: it starts
// at an aligned offset and the bytes go at `position - offset` inside it.
struct ViewWindow {
  std::uint64_t offset;
  std::uint64_t size;
  std::uint64_t delta;
};
ViewWindow ChunkViewWindow(std::uint64_t position, std::uint64_t length);

// A chunk of `length` bytes at `position` belongs to the block's range and to
// a file of `total` bytes. A server that ignores the Range header sends bytes
// that fail this test.
bool ChunkFitsBlock(std::uint64_t blockNumber, std::uint64_t position, std::uint64_t length,
                    std::uint64_t total);

// A Content-Length value: decimal digits only, any size up to 2^64 - 1 (the
// numeric header query of the system stops at 4 GiB and would shrink a
// larger claim). Empty for anything else.
std::optional<std::uint64_t> ParseContentLength(std::string_view text);

// Whether a transfer keeps an average of at least `floorBytesPerSecond` over
// every span of `windowMs`: a server that sends a byte now and then is never
// silent long enough for a stall time-out, and must not hold a download for
// ever. Fed with the running byte count at any moments, at least a few per
// window; the window is measured from the first sample.
class RateFloor {
 public:
  RateFloor(std::uint32_t windowMs, std::uint32_t floorBytesPerSecond)
      : windowMs_(windowMs), floor_(floorBytesPerSecond) {}

  // False once the bytes of the last whole window (ending at `nowMs`) are
  // fewer than the floor allows; it stays false.
  bool Sample(std::uint64_t nowMs, std::uint64_t received);

 private:
  struct Point {
    std::uint64_t atMs;
    std::uint64_t received;
  };
  std::uint32_t windowMs_;
  std::uint32_t floor_;
  std::deque<Point> points_;
  bool below_ = false;
};

// The whole per cent of `received` out of `total` (0 when total is 0).
int ProgressPercent(std::uint64_t received, std::uint64_t total);

}  // namespace norvak
