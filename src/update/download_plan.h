#pragma once
// How a ranged download cuts a file into blocks, which run of blocks each
// worker asks for, and which answers it accepts. Pure logic, shared by the
// Windows downloader and its tests.
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace norvak {

inline constexpr std::uint64_t kDownloadBlockSize = 1048576;
// The largest file a download takes: the client is a few MiB, and the
// program folder must not be filled by whoever answers the version call.
inline constexpr std::uint64_t kLargestDownload = 256 * kDownloadBlockSize;
// The most a worker reads at once; a read never crosses a block boundary.
inline constexpr std::uint32_t kDownloadReadSize = 262144;

// ceil(total / block size); 0 for an empty file.
std::uint64_t DownloadBlockCount(std::uint64_t total);

// Never more workers than blocks; at least one when there is a block.
int DownloadWorkerCount(int requestedParts, std::uint64_t blocks);

// An inclusive byte range. The last block's range may end past the file's
// end: the server sends what exists.
struct ByteRange {
  std::uint64_t first;
  std::uint64_t last;
};

// Consecutive blocks [first, end), counted from 0.
struct BlockRun {
  std::uint64_t first = 0;
  std::uint64_t end = 0;
  bool Empty() const { return first >= end; }
  friend bool operator==(const BlockRun&, const BlockRun&) = default;
};

// The bytes asked for a run in one request.
ByteRange RunByteRange(const BlockRun& run);

// Which blocks each worker fetches. Worker i starts with the i-th of
// near-equal runs and reaches its blocks in order, one request per run, so a
// round trip is paid per run rather than per block. A worker that has run dry
// takes the back half of the largest part that another worker has not
// reached yet; that worker stops at the new boundary. Every block is fetched
// exactly once. Not locked: the caller serialises the calls.
class RunPlan {
 public:
  RunPlan(std::uint64_t blocks, int workers);

  // From the worker's current block (reached) to the end of its run.
  BlockRun Current(int worker) const { return runs_[static_cast<std::size_t>(worker)]; }

  // The worker has written its current block whole. True when the run goes
  // on with the next block; false when it ended there (at the end asked for,
  // or at a boundary another worker set).
  bool FinishBlock(int worker);

  // For a worker whose run ended: its next run, taken from another worker,
  // or an empty run when every block is reached.
  BlockRun TakeRun(int worker);

 private:
  std::vector<BlockRun> runs_;
};

// The Content-Range of a 206 answer, "bytes FIRST-LAST/TOTAL"; empty for
// anything else (also "*" for an unknown total).
struct ContentRange {
  std::uint64_t first;
  std::uint64_t last;
  std::uint64_t total;
};
std::optional<ContentRange> ParseContentRange(std::string_view text);

// Whether an answer brings exactly the bytes asked, starting at
// `asked.first`, of a file of `total` bytes: a 206 whose Content-Range names
// the asked range (its end cut at the file's end), or a 200 (the whole file)
// when the whole file was asked for. Anything else would put bytes at the
// wrong place in the file.
bool AnswerFitsRange(unsigned status, std::string_view contentRange, ByteRange asked, std::uint64_t total);

// Whether a Content-Encoding value leaves the body as the file's own bytes:
// empty, or nothing but "identity" codings (any case, comma-separated). The
// announced digest is over the file's bytes, and a range of an encoded body
// is no range of the file.
bool ContentEncodingIsIdentity(std::string_view value);

// The first request of a job asks for the first block, before the file's
// length is known: the answer tells the length (no separate request pays a
// round trip for it), and its bytes are the first block. Asking for more
// would leave the rest of a long answer to be drained when the first
// worker's run ends.
inline constexpr ByteRange kFirstRequestRange{0, kDownloadBlockSize - 1};

// The file's length as the answer to the first request tells it: a 206 whose
// Content-Range is exactly the asked range cut at the file's end and whose
// Content-Length is that range's size, or a 200 (the whole file, no larger
// than the ask) with a Content-Length. Empty for anything else: an answer
// whose range, length and total disagree cannot say how large the file is.
std::optional<std::uint64_t> FileLengthFromFirstAnswer(unsigned status, std::string_view contentRange,
                                                       std::optional<std::uint64_t> contentLength);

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
