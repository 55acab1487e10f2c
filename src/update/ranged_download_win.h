#pragma once
// Fetches one file over HTTP over several connections at once: each worker
// asks for a run of 1 MiB blocks in one range request and writes the bytes
// straight into the target file at their offsets; a worker that runs dry
// takes half of what another has not reached yet, and a worker whose
// connection breaks asks for what is missing again on a new one. Runs on
// WinINet.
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

// How long a job bears with a silent or slow server. The defaults are what
// the client uses; tests shorten them.
struct DownloadTuning {
  // Connecting, sending or receiving that makes no progress for this long
  // breaks the connection like any transport failure (its range is asked
  // again, a bounded number of times), so a silent server cannot hold the
  // job for ever.
  std::uint32_t stallTimeoutMs = 30000;
  // A job whose average rate over any `rateWindowMs` falls below
  // `minimumBytesPerSecond` fails the same way: a server that sends a byte
  // now and then is never silent long enough for the stall time-out.
  std::uint32_t rateWindowMs = 60000;
  std::uint32_t minimumBytesPerSecond = 1024;
};

// Starts the job and returns once the first request is answered: true when
// it runs, false when it could not start (the callback has then already
// reported kDownloadFailed). The first request asks for the first block
// (kFirstRequestRange), again when its connection breaks before the answer;
// its answer tells the file's length, and worker 0 goes on with the rest of
// its run while the others start theirs. At most `parts` workers (and
// connections) run at a time, never more than there are blocks. A file whose
// first answer says it has 0 bytes, cannot say how long it is, names more
// than kLargestDownload or comes encoded is refused before the target is
// created.
bool RangedDownload(const std::string& address, const std::wstring& targetPath, int parts,
                    DownloadCallback callback, const DownloadTuning& tuning = {});

}  // namespace norvak
