#include "download_run_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <mutex>

namespace norvak::test {
namespace {

// What the caller relies on at the final report: it may delete the target at
// once (a handle still open would refuse the delete).
bool NobodyHolds(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
  CloseHandle(file);
  return true;
}

}  // namespace

Outcome RunDownload(const std::string& address, const std::wstring& target, int parts, const DownloadTuning& tuning) {
  Outcome outcome;
  std::mutex mutex;
  HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  outcome.started = RangedDownload(
      address, target, parts,
      [&](int status, std::uint64_t total, std::uint64_t received) {
        std::lock_guard hold(mutex);
        if (status == kDownloadProgress) {
          if (outcome.finalCalls > 0) outcome.progressAfterFinal = true;
          outcome.progress.push_back(received);
          outcome.progressTotal = total;
          return;
        }
        outcome.finalStatus = status;
        ++outcome.finalCalls;
        outcome.targetFreeAtReport = NobodyHolds(target);
        if (status == kDownloadFinished) {
          EXPECT_EQ(received, total);
        } else {
          EXPECT_EQ(received + total, 0u);
        }
        SetEvent(ended);
      },
      tuning);
  EXPECT_EQ(WaitForSingleObject(ended, 120000), WAIT_OBJECT_0);
  CloseHandle(ended);
  // A second final report would arrive within this pause.
  Sleep(200);
  std::lock_guard hold(mutex);
  return outcome;
}

std::uint64_t FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return kAbsent;
  return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

}  // namespace norvak::test
