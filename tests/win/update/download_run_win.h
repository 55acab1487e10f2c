#pragma once
// Runs one RangedDownload to its end and records what its caller sees: the
// progress reports, the final report and whether the target was free then.
#include <cstdint>
#include <string>
#include <vector>

#include "update/ranged_download_win.h"

namespace norvak::test {

inline constexpr std::uint64_t kAbsent = ~0ull;  // FileSize of a missing file

struct Outcome {
  bool started = false;
  int finalStatus = 99;
  int finalCalls = 0;
  std::vector<std::uint64_t> progress;
  std::uint64_t progressTotal = 0;
  bool progressAfterFinal = false;
  bool targetFreeAtReport = false;  // absent, or nobody holds it open
};

// Waits up to two minutes for the final report, then a little longer for a
// second one that must not come.
Outcome RunDownload(const std::string& address, const std::wstring& target, int parts = 5,
                    const DownloadTuning& tuning = {});

std::uint64_t FileSize(const std::wstring& path);

}  // namespace norvak::test
