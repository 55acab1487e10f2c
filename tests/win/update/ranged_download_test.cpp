// The ranged downloader against the simulator's file server: whole files of
// several sizes, the requests it sends, and the faults a server can show.
#include "update/ranged_download_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/simulator_control_win.h"
#include "support/test_paths_win.h"
#include "update/download_plan.h"
#include "update/file_trust_win.h"
#include "web/wide_text_win.h"

namespace norvak {
namespace {

constexpr std::uint64_t kMiB = 1048576;
constexpr std::uint64_t kAbsent = ~0ull;  // FileSize of a missing file

struct Outcome {
  bool started = false;
  int finalStatus = 99;
  int finalCalls = 0;
  std::vector<std::uint64_t> progress;
  std::uint64_t progressTotal = 0;
  bool progressAfterFinal = false;
  bool targetFreeAtReport = false;  // absent, or nobody holds it open
};

// What the caller relies on at the final report: it may delete the target at
// once (a handle still open would refuse the delete).
bool NobodyHolds(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
  CloseHandle(file);
  return true;
}

class RangedDownloadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(simulator_.Origin().empty()) << "run through ctest: the simulator origin is missing";
    simulator_.Reset();
    folder_ = test::ArtifactsFolder(L"update-download");
  }

  // Adds a served file; its address and SHA-256.
  std::pair<std::string, std::string> AddFile(const std::string& name, std::uint64_t size) {
    auto answer = nlohmann::json::parse(simulator_.AddFile(name, size), nullptr, false);
    if (!answer.is_object()) return {};
    return {answer.value("address", ""), answer.value("sha256", "")};
  }

  std::wstring Target(const std::string& name) {
    std::wstring path = folder_ + L"/" + ToWideText(name);
    DeleteFileW(path.c_str());
    return path;
  }

  static Outcome Run(const std::string& address, const std::wstring& target, int parts = 5,
                     const DownloadTuning& tuning = {}) {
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

  // Every file request meets the fault until it is cleared (count=0).
  bool SetFileFault(const std::string& kind) {
    return simulator_.Get("/__sim/fault?kind=" + kind + "&count=0&endpoint=files").first;
  }

  std::vector<test::SimLogEntry> FileRequests(const std::string& name) {
    std::vector<test::SimLogEntry> requests;
    for (auto& entry : simulator_.Log()) {
      if (entry.target == "/files/" + name) requests.push_back(entry);
    }
    return requests;
  }

  static std::uint64_t FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return kAbsent;
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  }

  test::SimulatorControl simulator_;
  std::wstring folder_;
};

TEST_F(RangedDownloadTest, FilesOfEverySizeArriveWhole) {
  for (std::uint64_t size : {std::uint64_t{1}, kMiB, std::uint64_t{2500000}, 8 * kMiB, 64 * kMiB}) {
    SCOPED_TRACE(size);
    const std::string name = "whole-" + std::to_string(size) + ".bin";
    auto [address, sha256] = AddFile(name, size);
    ASSERT_FALSE(address.empty());
    const std::wstring target = Target(name);

    Outcome outcome = Run(address, target);

    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(outcome.finalStatus, kDownloadFinished);
    EXPECT_EQ(outcome.finalCalls, 1);
    EXPECT_FALSE(outcome.progressAfterFinal);
    ASSERT_FALSE(outcome.progress.empty());
    for (std::size_t i = 1; i < outcome.progress.size(); ++i) {
      ASSERT_LT(outcome.progress[i - 1], outcome.progress[i]) << "at report " << i;
    }
    EXPECT_EQ(outcome.progress.back(), size);
    EXPECT_EQ(outcome.progressTotal, size);
    EXPECT_EQ(FileSize(target), size);
    auto digest = FileSha256(target);
    ASSERT_TRUE(digest.has_value());
    EXPECT_EQ(DigestHex(*digest), sha256);
    DeleteFileW(target.c_str());
  }
}

// The first request asks for the first block: its answer tells the length
// (no request of its own pays a round trip for that).
TEST_F(RangedDownloadTest, OneRangeRequestPerRunWithTheJobsHeaders) {
  const std::string first = "bytes=0-1048575";
  struct Case {
    std::uint64_t size;
    int parts;
    std::vector<std::string> ranges;
  } cases[] = {
      {2500000, 5, {first, "bytes=1048576-2097151", "bytes=2097152-3145727"}},
      {kMiB, 5, {first}},
      // A worker alone asks for the rest in one request.
      {8 * kMiB, 1, {first, "bytes=1048576-8388607"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string name = "ranges-" + std::to_string(c.size) + ".bin";
    auto [address, sha256] = AddFile(name, c.size);
    simulator_.ClearLog();
    const std::wstring target = Target(name);
    ASSERT_EQ(Run(address, target, c.parts).finalStatus, kDownloadFinished);
    EXPECT_EQ(DigestHex(FileSha256(target).value_or(Sha256::Digest{})), sha256);

    auto requests = FileRequests(name);
    ASSERT_EQ(requests.size(), c.ranges.size());
    EXPECT_EQ(requests[0].Header("Range"), first);
    std::vector<std::string> ranges;
    for (const auto& request : requests) ranges.push_back(request.Header("Range"));
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges, c.ranges);
    for (const auto& request : requests) {
      EXPECT_EQ(request.method, "GET");
      EXPECT_EQ(request.Header("Accept-Language"), "zh-cn");
      EXPECT_EQ(request.Header("User-Agent"),
                "Mozilla/4.0(compatible; MSIE 6.0; Windows NT 5.0; MyIE2; .NET CLR 1.1.4322)");
    }
  }
}

// One of two workers on a slow connection: the other, once dry, takes the
// back of the slow one's run while that one is still in its first block, and
// the slow one stops at the new boundary with its request half read.
TEST_F(RangedDownloadTest, ARunTakenOverMidWayBringsEveryByteOnce) {
  const std::uint64_t size = 8 * kMiB;
  auto [address, sha256] = AddFile("taken-over.bin", size);
  // The first request (block 0, which holds worker 0 for a second) and the
  // next, worker 1's run: 1 MB/s.
  ASSERT_TRUE(simulator_.Get("/__sim/fault?kind=throttle&rate=1000000&count=2&endpoint=files").first);
  simulator_.ClearLog();
  const std::wstring target = Target("taken-over.bin");

  Outcome outcome = Run(address, target, 2);

  EXPECT_EQ(outcome.finalStatus, kDownloadFinished);
  EXPECT_EQ(outcome.finalCalls, 1);
  ASSERT_FALSE(outcome.progress.empty());
  for (std::size_t i = 1; i < outcome.progress.size(); ++i) {
    ASSERT_LT(outcome.progress[i - 1], outcome.progress[i]) << "at report " << i;
  }
  // Received counts every written byte: a block fetched twice would pass the size.
  EXPECT_EQ(outcome.progress.back(), size);
  EXPECT_EQ(DigestHex(FileSha256(target).value_or(Sha256::Digest{})), sha256);
  std::vector<std::string> ranges;
  for (const auto& request : FileRequests("taken-over.bin")) {
    const std::string range = request.Header("Range");
    ranges.push_back(range);
    const std::size_t dash = range.find('-');
    ASSERT_TRUE(range.starts_with("bytes=") && dash != std::string::npos) << range;
    const std::uint64_t first = std::stoull(range.substr(6, dash - 6));
    const std::uint64_t last = std::stoull(range.substr(dash + 1));
    EXPECT_EQ(first % kMiB, 0u) << range;
    EXPECT_EQ((last + 1) % kMiB, 0u) << range;
    EXPECT_LT(last, size) << range;
  }
  // The first block, worker 1's run, the rest of worker 0's, and more.
  EXPECT_GT(ranges.size(), 3u) << "no run was taken over";
}

TEST_F(RangedDownloadTest, ServerFaultsEndInOneFailureReport) {
  struct Case {
    const char* fault;
    std::uint64_t size;
    int parts;
    std::uint64_t leftSize;  // the target file as the failed job leaves it
    const char* firstFault = nullptr;  // for the first request alone, before `fault`
  } cases[] = {
      // The first answer cannot say how large the file is: no length, a
      // capped range, other bytes, the whole file with 200 for its first
      // block. The target is never created.
      {"no-length", 2500000, 5, kAbsent},
      {"short-range&length=524288", 8 * kMiB, 2, kAbsent},
      {"shifted-range&length=1048576", 8 * kMiB, 2, kAbsent},
      {"ignore-range", 2500000, 5, kAbsent},
      {"cut-short", 2500000, 5, 2500000},
      // A run of several blocks ending short.
      {"cut-short", 8 * kMiB, 2, 8 * kMiB},
      // Later runs answered with a capped range, or with other bytes.
      {"short-range&length=1048576", 8 * kMiB, 2, 8 * kMiB},
      {"shifted-range&length=1048576", 8 * kMiB, 2, 8 * kMiB, "delay&ms=0"},
      // Every answer names a longer file: the last run comes short of it.
      {"other-total&length=3000000", 2500000, 5, 3000000},
      // Later answers name another length than the first told.
      {"other-total&length=9000000", 8 * kMiB, 2, 8 * kMiB, "delay&ms=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fault << ", " << c.size << (c.firstFault ? ", later answers" : ""));
    const std::string name = "fault-" + std::to_string(c.size) + ".bin";
    auto [address, sha256] = AddFile(name, c.size);
    simulator_.ClearLog();
    if (c.firstFault) {
      ASSERT_TRUE(simulator_.Get(std::string("/__sim/fault?kind=") + c.firstFault + "&count=1&endpoint=files").first);
    }
    ASSERT_TRUE(SetFileFault(c.fault));
    const std::wstring target = Target(name);

    Outcome outcome = Run(address, target, c.parts);

    EXPECT_EQ(outcome.finalStatus, kDownloadFailed);
    EXPECT_EQ(outcome.finalCalls, 1);
    EXPECT_FALSE(outcome.progressAfterFinal);
    // An answer refused at once asks for nothing more.
    if (c.leftSize == kAbsent) {
      EXPECT_EQ(FileRequests(name).size(), 1u);
    }
    EXPECT_EQ(FileSize(target), c.leftSize);
    EXPECT_TRUE(outcome.targetFreeAtReport);
    simulator_.ClearFaults();
  }
}

TEST_F(RangedDownloadTest, FailureToStartIsReportedBeforeReturning) {
  auto [address, sha256] = AddFile("start.bin", 1000);
  struct Case {
    const char* what;
    std::string address;
    std::wstring target;
  } cases[] = {
      {"server down", "http://127.0.0.1:9/files/start.bin", Target("down.bin")},
      {"no such file", simulator_.Origin() + "/files/missing.bin", Target("missing.bin")},
      {"target folder missing", address, folder_ + L"/no-such-folder/start.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome outcome = Run(c.address, c.target);
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(outcome.finalStatus, kDownloadFailed);
    EXPECT_EQ(outcome.finalCalls, 1);
    EXPECT_TRUE(outcome.progress.empty());
    EXPECT_TRUE(outcome.targetFreeAtReport);
  }
}

TEST_F(RangedDownloadTest, AClaimedLengthPastTheLargestDownloadWritesNothing) {
  auto [address, sha256] = AddFile("claimed-huge.bin", 1000);
  for (std::uint64_t claimed : {5 * 1024 * kMiB, kLargestDownload + 1}) {
    // As the answer's length, and as the file's total in its range.
    for (const std::string& fault : {"length&length=" + std::to_string(claimed),
                                     "other-total&length=" + std::to_string(claimed)}) {
      SCOPED_TRACE(fault);
      ASSERT_TRUE(SetFileFault(fault));
      simulator_.ClearLog();
      const std::wstring target = Target("claimed-huge.bin");

      Outcome outcome = Run(address, target);

      EXPECT_EQ(outcome.finalStatus, kDownloadFailed);
      EXPECT_EQ(FileSize(target), kAbsent) << "no file created, let alone sized";
      EXPECT_EQ(FileRequests("claimed-huge.bin").size(), 1u) << "nothing asked after the first answer";
      simulator_.ClearFaults();
    }
  }
}

TEST_F(RangedDownloadTest, AThrottledServerGetsEachBlockOnce) {
  auto [address, sha256] = AddFile("throttled.bin", 2500000);
  // 2 MB/s for each connection, every answer 20 ms late.
  ASSERT_TRUE(SetFileFault("throttle&rate=2000000&ms=20"));
  simulator_.ClearLog();
  const std::wstring target = Target("throttled.bin");

  Outcome outcome = Run(address, target);

  EXPECT_EQ(outcome.finalStatus, kDownloadFinished);
  EXPECT_EQ(outcome.progress.back(), 2500000u);
  EXPECT_EQ(DigestHex(FileSha256(target).value_or(Sha256::Digest{})), sha256);
  std::vector<std::string> ranges;
  for (const auto& request : FileRequests("throttled.bin")) ranges.push_back(request.Header("Range"));
  std::sort(ranges.begin(), ranges.end());
  EXPECT_EQ(ranges, (std::vector<std::string>{"bytes=0-1048575", "bytes=1048576-2097151",
                                              "bytes=2097152-3145727"}));
}

TEST_F(RangedDownloadTest, AServerThatFallsSilentFailsTheJobAfterTheStallTimeOut) {
  auto [address, sha256] = AddFile("stalled.bin", 2500000);
  // Every answer sends half its body, then holds the connection silent.
  ASSERT_TRUE(SetFileFault("stall&ms=60000"));
  const DWORD started = GetTickCount();

  Outcome outcome = Run(address, Target("stalled.bin"), 5, DownloadTuning{.stallTimeoutMs = 1500});

  const DWORD elapsed = GetTickCount() - started - 200;  // Run's pause after the final report
  EXPECT_EQ(outcome.finalStatus, kDownloadFailed);
  EXPECT_EQ(outcome.finalCalls, 1);
  EXPECT_GE(elapsed, 1500u);
  EXPECT_LT(elapsed, 20000u) << "the stalled reads were not timed out";
  ASSERT_FALSE(outcome.progress.empty()) << "the first halves arrive before the silence";
}

TEST_F(RangedDownloadTest, AServerThatTricklesFailsTheJobOnceItsRateStaysBelowTheFloor) {
  auto [address, sha256] = AddFile("trickled.bin", 2500000);
  // Every answer sends a byte each 50 ms: never silent for the stall time-out.
  ASSERT_TRUE(SetFileFault("drip&ms=50"));
  const DWORD started = GetTickCount();

  Outcome outcome = Run(address, Target("trickled.bin"), 5,
                        DownloadTuning{.rateWindowMs = 2000, .minimumBytesPerSecond = 1024});

  const DWORD elapsed = GetTickCount() - started - 200;  // Run's pause after the final report
  EXPECT_EQ(outcome.finalStatus, kDownloadFailed);
  EXPECT_EQ(outcome.finalCalls, 1);
  EXPECT_TRUE(outcome.targetFreeAtReport);
  EXPECT_GE(elapsed, 2000u);
  EXPECT_LT(elapsed, 15000u) << "the trickle held the job";
  ASSERT_FALSE(outcome.progress.empty()) << "bytes did arrive, slowly";
}

}  // namespace
}  // namespace norvak
