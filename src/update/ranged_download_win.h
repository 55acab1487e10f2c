#pragma once
// Fetches one file over HTTP with several range requests at once, one per
// 1 MiB block, each worker writing its blocks straight into the target file
// at their offsets. Runs on WinINet.
#include <cstdint>
#include <functional>
#include <string>

namespace norvak {

enum DownloadStatus : int {
  kDownloadFailed = -1,
  kDownloadFinished = 0,
  kDownloadProgress = 1,
};

// (status, total, received): progress after every chunk written, then exactly
// one kDownloadFinished or kDownloadFailed (total and received 0). Called on
// the job's threads; progress calls of one job never overlap and their
// received counts grow strictly. The final call comes after the target file
// is closed, so the caller may use the file at once.
using DownloadCallback = std::function<void(int status, std::uint64_t total, std::uint64_t received)>;

// How a job waits, connects and writes. The defaults are what the client
// uses; the benchmark compares the others.
struct DownloadTuning {
  // Coordinator waits wake as soon as a worker ends, instead of only at
  // 100 ms polls.
  bool signalledWaits = true;
  // A worker takes block after block over its kept-alive connection instead
  // of ending after one block (a new thread and connection per block).
  bool keepConnections = true;
  // How a worker puts what it reads into the target file: through one
  // short-lived mapped view per chunk, into one view mapped per block, or
  // with writes at the chunk's offset (no mapping: under Wine, reading into
  // mapped file pages is slower than reading into memory and writing).
  enum class BlockWrite { kChunkViews, kBlockView, kPositionedWrites };
  BlockWrite write = BlockWrite::kPositionedWrites;
  std::uint32_t readSize = 262144;
  // WinINet's cookie store is consulted and written on every request, which
  // costs milliseconds per block under Wine; the update server sets none.
  bool cookies = false;
  // Connecting, sending or receiving that makes no progress for this long
  // fails the job like any transport failure, so a silent server cannot hold
  // it for ever.
  std::uint32_t stallTimeoutMs = 30000;
  // A job whose average rate over any `rateWindowMs` falls below
  // `minimumBytesPerSecond` fails the same way: a server that sends a byte
  // now and then is never silent long enough for the stall time-out.
  std::uint32_t rateWindowMs = 60000;
  std::uint32_t minimumBytesPerSecond = 1024;
};

// Starts the job and returns at once: true when it runs, false when it could
// not start (the callback has then already reported kDownloadFailed). At
// most `parts` workers (and connections) run at a time, never more than
// there are blocks. A file the server measures at 0 bytes, not at all, or
// above kLargestDownload is refused before the target is created.
bool RangedDownload(const std::string& address, const std::wstring& targetPath, int parts,
                    DownloadCallback callback, const DownloadTuning& tuning = {});

}  // namespace norvak
