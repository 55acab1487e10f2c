// The ranged downloader against the simulator's file server: whole files of
// several sizes, the requests it sends, and the faults a server can show.
#include "update/ranged_download_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "download_run_win.h"
#include "support/simulator_control_win.h"
#include "support/test_paths_win.h"
#include "update/download_plan.h"
#include "update/file_trust_win.h"
#include "web/wide_text_win.h"

namespace norvak {
namespace {

constexpr std::uint64_t kMiB = 1048576;
using test::FileSize;
using test::kAbsent;
using test::Outcome;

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
    return test::RunDownload(address, target, parts, tuning);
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

  // WinINet keeps the connections of earlier downloads and, when the one it
  // picks turns out closed before any answer, sends the request again by
  // itself over the next. A download that meets only closed connections
  // uses them all up, so the requests a case then logs are its own.
  void DropKeptConnections() {
    auto [address, sha256] = AddFile("drop-kept.bin", 1);
    ASSERT_TRUE(SetFileFault("close"));
    Run(address, Target("drop-kept.bin"), 1);
    simulator_.ClearFaults();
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
      // The digest is over the file's own bytes: no compressed answers.
      EXPECT_EQ(request.Header("Accept-Encoding"), "identity");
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

// A connection that breaks once costs only what had not arrived: the rest
// is asked again on a new connection, and the file ends whole. With one
// worker the requests follow one order.
TEST_F(RangedDownloadTest, ARangeWhoseConnectionBreaksIsAskedAgainForWhatIsMissing) {
  const std::uint64_t size = 8 * kMiB;
  const std::string first = "bytes=0-1048575";
  const std::string rest = "bytes=1048576-8388607";
  struct Case {
    const char* what;
    std::vector<std::string> faults;  // one request each, in this order
    int parts;
    std::vector<std::string> ranges;  // empty: not checked (several workers)
  } cases[] = {
      // Half of the first block arrives; its rest and the run's go together.
      {"cut short in the first block", {"cut-short"}, 1, {first, "bytes=524288-8388607"}},
      {"closed before the first answer", {"close"}, 1, {first, first, rest}},
      {"silent in the first block", {"stall&ms=60000"}, 1, {first, "bytes=524288-8388607"}},
      {"cut short in a later run", {"delay&ms=0", "cut-short"}, 1, {first, rest, "bytes=4718592-8388607"}},
      // The first answer's connection closes after it (`length`), so the
      // next request goes over a new one, which WinINet would not send again.
      {"closed before a later answer", {"length&length=1048576", "close"}, 1, {first, rest, rest}},
      {"cut short beside other workers", {"delay&ms=0", "cut-short"}, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [address, sha256] = AddFile("broken-once.bin", size);
    DropKeptConnections();
    simulator_.ClearLog();
    for (const std::string& fault : c.faults) {
      ASSERT_TRUE(simulator_.Get("/__sim/fault?kind=" + fault + "&count=1&endpoint=files").first);
    }
    const std::wstring target = Target("broken-once.bin");

    Outcome outcome = Run(address, target, c.parts, DownloadTuning{.stallTimeoutMs = 1500});

    EXPECT_EQ(outcome.finalStatus, kDownloadFinished);
    EXPECT_EQ(outcome.finalCalls, 1);
    ASSERT_FALSE(outcome.progress.empty());
    for (std::size_t i = 1; i < outcome.progress.size(); ++i) {
      ASSERT_LT(outcome.progress[i - 1], outcome.progress[i]) << "at report " << i;
    }
    // Received counts every written byte: bytes asked twice would pass the size.
    EXPECT_EQ(outcome.progress.back(), size);
    EXPECT_EQ(DigestHex(FileSha256(target).value_or(Sha256::Digest{})), sha256);
    if (!c.ranges.empty()) {
      std::vector<std::string> ranges;
      for (const auto& request : FileRequests("broken-once.bin")) ranges.push_back(request.Header("Range"));
      EXPECT_EQ(ranges, c.ranges);
    }
    simulator_.ClearFaults();
  }
}

// Three more asks, each for what is still missing, then the attempt fails.
TEST_F(RangedDownloadTest, ARangeThatKeepsBreakingEndsTheAttempt) {
  const std::uint64_t size = 8 * kMiB;
  const std::string first = "bytes=0-1048575";
  const std::string rest = "bytes=1048576-8388607";
  struct Case {
    const char* what;
    const char* firstFault;  // for the first request alone, before `fault`
    const char* fault;
    std::vector<std::string> ranges;
    std::uint64_t written;  // what arrived, written at its offset
    std::uint64_t leftSize;
  } cases[] = {
      // Each answer brings half of what was asked.
      {"cut short every time", nullptr, "cut-short",
       {first, "bytes=524288-8388607", "bytes=4456448-8388607", "bytes=6422528-8388607"}, 7405568, size},
      // The first answer's connection closes after it: each ask is on a new one.
      {"closed every time after the first answer", "length&length=1048576", "close",
       {first, rest, rest, rest, rest}, kMiB, size},
      // The length is never told: nothing is created.
      {"closed every time", nullptr, "close", {first, first, first, first}, 0, kAbsent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [address, sha256] = AddFile("broken-always.bin", size);
    DropKeptConnections();
    simulator_.ClearLog();
    if (c.firstFault) {
      ASSERT_TRUE(simulator_.Get(std::string("/__sim/fault?kind=") + c.firstFault + "&count=1&endpoint=files").first);
    }
    ASSERT_TRUE(SetFileFault(c.fault));
    const std::wstring target = Target("broken-always.bin");
    const DWORD started = GetTickCount();

    Outcome outcome = Run(address, target, 1);

    EXPECT_LT(GetTickCount() - started, 10000u);
    EXPECT_EQ(outcome.started, c.leftSize != kAbsent);
    EXPECT_EQ(outcome.finalStatus, kDownloadFailed);
    EXPECT_EQ(outcome.finalCalls, 1);
    EXPECT_EQ(outcome.progress.empty() ? 0 : outcome.progress.back(), c.written);
    EXPECT_EQ(FileSize(target), c.leftSize);
    EXPECT_TRUE(outcome.targetFreeAtReport);
    std::vector<std::string> ranges;
    for (const auto& request : FileRequests("broken-always.bin")) ranges.push_back(request.Header("Range"));
    EXPECT_EQ(ranges, c.ranges);
    simulator_.ClearFaults();
  }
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

// Each silent connection is given up after the stall time-out and its range
// asked again on a new one, at most three more times.
TEST_F(RangedDownloadTest, AServerThatFallsSilentFailsTheJobAfterTheStallTimeOuts) {
  auto [address, sha256] = AddFile("stalled.bin", 2500000);
  // Every answer sends half its body, then holds the connection silent.
  ASSERT_TRUE(SetFileFault("stall&ms=60000"));
  simulator_.ClearLog();
  const DWORD started = GetTickCount();

  Outcome outcome = Run(address, Target("stalled.bin"), 5, DownloadTuning{.stallTimeoutMs = 1500});

  const DWORD elapsed = GetTickCount() - started - 200;  // Run's pause after the final report
  EXPECT_EQ(outcome.finalStatus, kDownloadFailed);
  EXPECT_EQ(outcome.finalCalls, 1);
  EXPECT_GE(elapsed, 1500u);
  EXPECT_LT(elapsed, 20000u) << "the stalled reads were not timed out";
  ASSERT_FALSE(outcome.progress.empty()) << "the first halves arrive before the silence";
  // Each worker's range, known by its end: asked at most four times, and
  // the one that ended the job four times.
  std::map<std::string, int> asks;
  for (const auto& request : FileRequests("stalled.bin")) {
    const std::string range = request.Header("Range");
    ++asks[range.substr(range.find('-'))];
  }
  int most = 0;
  for (const auto& [end, count] : asks) {
    EXPECT_LE(count, 4) << end;
    most = std::max(most, count);
  }
  EXPECT_EQ(most, 4);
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
