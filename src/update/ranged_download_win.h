#pragma once
// Fetches one file over HTTP with several range requests at once, each
// worker writing its 1 MiB blocks straight into the target file through a
// file mapping. Runs on WinINet.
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

// How a job waits and writes. The defaults are what the client uses; the
// benchmark compares the others.
struct DownloadTuning {
  // Coordinator waits wake as soon as a worker takes its block or ends,
  // instead of only at the 100 ms polls.
  bool signalledWaits = true;
  // Map each block once and read into it, instead of one short-lived view
  // per chunk read.
  bool viewPerBlock = false;
  std::uint32_t readSize = 20480;
};

// Starts the job and returns at once: true when it runs, false when it could
// not start (the callback has then already reported kDownloadFailed). At
// most `parts` workers run at a time, never more than there are blocks.
bool RangedDownload(const std::string& address, const std::wstring& targetPath, int parts,
                    DownloadCallback callback, const DownloadTuning& tuning = {});

}  // namespace norvak
