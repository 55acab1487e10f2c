/*
 * Checks the arithmetic behind a download split into 1 MiB blocks among several workers. The file
 * length gives the blocks and the workers; RunPlan then gives each worker a run of consecutive
 * blocks, says after each finished block whether the run goes on, and lets a dry worker take
 * blocks from another. Other tests decide whether a server's answer can be used, how the file's
 * length is learnt and when a transfer is too slow. Events, times and answers are passed in as
 * values, so no network, thread or clock is involved.
 */
#include "update/download_plan.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace norvak {
namespace {

constexpr std::uint64_t kMiB = 1048576;

TEST(DownloadPlanTest, BlocksAndWorkersFollowTheFileLength) {
  // Blocks round up: 2500000 bytes are 2.38 MiB and need 3. Workers are the asked parts, but no
  // more than the blocks and at least one while there are blocks: 5 parts on 3 blocks give 3, and
  // 0 parts on 8 blocks give 1.
  struct Case {
    std::uint64_t total;
    int parts;
    std::uint64_t blocks;
    int workers;
  } cases[] = {
      {0, 5, 0, 0},          {1, 5, 1, 1},          {kMiB, 5, 1, 1},
      {kMiB + 1, 5, 2, 2},   {2500000, 5, 3, 3},    {64 * kMiB, 5, 64, 5},
      {8 * kMiB, 1, 8, 1},   {8 * kMiB, 0, 8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    std::uint64_t blocks = DownloadBlockCount(c.total);
    EXPECT_EQ(blocks, c.blocks);
    EXPECT_EQ(DownloadWorkerCount(c.parts, blocks), c.workers);
  }
}

TEST(DownloadPlanTest, WorkersStartWithNearEqualRunsWhoseRangesCoverTheirBlocks) {
  // A run is half-open, and worker i starts at i * blocks / workers rounded down. For 64 blocks
  // and 5 workers the starts are 0, 12, 25, 38 and 51, so each run begins where the one before it
  // ends.
  struct Case {
    std::uint64_t blocks;
    int workers;
    std::vector<BlockRun> runs;
  } cases[] = {
      {64, 5, {{0, 12}, {12, 25}, {25, 38}, {38, 51}, {51, 64}}},
      {3, 3, {{0, 1}, {1, 2}, {2, 3}}},
      {7, 2, {{0, 3}, {3, 7}}},
      {1, 1, {{0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks);
    RunPlan plan(c.blocks, c.workers);
    for (int worker = 0; worker < c.workers; ++worker) EXPECT_EQ(plan.Current(worker), c.runs[worker]);
  }
  // The last block's range reaches past a file's end; the server sends what exists.
  EXPECT_EQ(RunByteRange({0, 1}).first, 0u);
  // The last byte of a range is inclusive, as in an HTTP Range header, while the end of a run is
  // exclusive. Run {2, 3} is therefore bytes 2097152 to 3 * 1048576 - 1.
  EXPECT_EQ(RunByteRange({0, 1}).last, 1048575u);
  EXPECT_EQ(RunByteRange({2, 3}).first, 2097152u);
  EXPECT_EQ(RunByteRange({2, 3}).last, 3145727u);
  EXPECT_EQ(RunByteRange({12, 25}).first, 12 * kMiB);
  EXPECT_EQ(RunByteRange({12, 25}).last, 25 * kMiB - 1);
}

// Two workers on 8 blocks, worker 1 slow: each step one call and its result.
TEST(DownloadPlanTest, ADryWorkerTakesTheBackHalfOfTheLargestUnreachedPart) {
  enum Op { kFinish, kTake };
  // The half that moves is rounded up: three unreached blocks give two and one gives one. Rounding
  // down would leave a single unreached block with its slow worker.
  struct Step {
    int worker;
    Op op;
    bool goesOn;         // kFinish: the run continues
    BlockRun taken;      // kTake: the new run
    BlockRun otherAfter;  // the other worker's run afterwards
  } steps[] = {
      {0, kFinish, true, {}, {4, 8}},
      {0, kFinish, true, {}, {4, 8}},
      {0, kFinish, true, {}, {4, 8}},
      {0, kFinish, false, {}, {4, 8}},
      // Worker 1 is in block 4; 5, 6, 7 are unreached: the back two move.
      {0, kTake, false, {6, 8}, {4, 6}},
      {1, kFinish, true, {}, {6, 8}},
      // Worker 1 stops at the new boundary, mid-way through its request.
      {1, kFinish, false, {}, {6, 8}},
      // One unreached block is still worth taking: it starts at once.
      {1, kTake, false, {7, 8}, {6, 7}},
      {0, kFinish, false, {}, {7, 8}},
      {0, kTake, false, {}, {7, 8}},  // only block 7, which worker 1 has reached
      {1, kFinish, false, {}, {}},
      {1, kTake, false, {}, {}},
  };
  // The runs start as {0, 4} and {4, 8}.
  RunPlan plan(8, 2);
  int index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(index++);
    if (step.op == kFinish) {
      EXPECT_EQ(plan.FinishBlock(step.worker), step.goesOn);
    } else {
      EXPECT_EQ(plan.TakeRun(step.worker), step.taken);
    }
    // With two workers, 1 - worker is the other one. Its run is checked after each call because a
    // take shortens it from the back without its doing, while a finish must leave it alone.
    EXPECT_EQ(plan.Current(1 - step.worker), step.otherAfter);
  }
}

// Whatever order workers finish blocks and run dry in, every block is
// fetched exactly once, in runs of consecutive blocks.
TEST(DownloadPlanTest, EveryBlockIsFetchedOnceInAnyOrderOfEvents) {
  for (std::uint64_t blocks : {1u, 2u, 7u, 64u, 256u}) {
    for (int workers = 1; workers <= 5; ++workers) {
      // A plan with more workers than blocks would start some of them on empty runs.
      // DownloadWorkerCount does not give such a count either.
      if (static_cast<std::uint64_t>(workers) > blocks) continue;
      for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(testing::Message() << blocks << " blocks, " << workers << " workers, seed " << seed);
        RunPlan plan(blocks, workers);
        std::vector<int> fetched(blocks, 0);
        std::vector<bool> done(static_cast<std::size_t>(workers), false);
        unsigned state = seed;
        int running = workers;
        while (running > 0) {
          // A small congruential generator makes each seed's order repeatable; the unsigned
          // arithmetic wraps by definition. The worker is picked from the upper bits because the
          // low bits of such a generator repeat after short periods.
          state = state * 1103515245u + 12345u;
          const int worker = static_cast<int>((state >> 16) % static_cast<unsigned>(workers));
          if (done[static_cast<std::size_t>(worker)]) continue;
          BlockRun run = plan.Current(worker);
          // A worker that is not done holds at least one block: its run either went on or was
          // replaced by a non-empty one.
          ASSERT_FALSE(run.Empty());
          // The block is counted before FinishBlock, which moves the front of the run past it.
          ++fetched[run.first];
          if (plan.FinishBlock(worker)) continue;
          BlockRun next = plan.TakeRun(worker);
          // An empty take ends the worker for good. Unreached blocks only become fewer, so a later
          // try would find nothing either.
          if (next.Empty()) {
            done[static_cast<std::size_t>(worker)] = true;
            --running;
          }
        }
        // A count of 0 means a block was lost between runs, and 2 means two workers fetched the
        // same one.
        for (std::uint64_t block = 0; block < blocks; ++block) ASSERT_EQ(fetched[block], 1) << "block " << block;
      }
    }
  }
}

TEST(DownloadPlanTest, OnlyAnAnswerOfExactlyTheAskedBytesIsWritten) {
  const std::uint64_t total = 2500000;
  // A 206 answer must start at the asked byte and end at the asked last byte or the file's end,
  // whichever comes first: bytes 1048576 to 3145727 asked of 2500000 must end at 2499999. A 200
  // answer carries the whole file, so it fits only when the ask began at 0 and reached the end.
  struct Case {
    const char* what;
    unsigned status;
    const char* contentRange;
    ByteRange asked;
    bool fits;
  } cases[] = {
      {"a run", 206, "bytes 0-2097151/2500000", {0, 2 * kMiB - 1}, true},
      {"the last run, cut at the file's end", 206, "bytes 1048576-2499999/2500000", {kMiB, 3 * kMiB - 1}, true},
      {"capped short", 206, "bytes 0-1048575/2500000", {0, 2 * kMiB - 1}, false},
      {"other bytes of the same length", 206, "bytes 1048576-2097151/2500000", {0, kMiB - 1}, false},
      {"another file's length", 206, "bytes 0-1048575/2500001", {0, kMiB - 1}, false},
      {"no Content-Range", 206, "", {0, kMiB - 1}, false},
      {"unknown total", 206, "bytes 0-1048575/*", {0, kMiB - 1}, false},
      {"a space too many", 206, "bytes  0-1048575/2500000", {0, kMiB - 1}, false},
      {"the whole file, asked whole", 200, "", {0, 3 * kMiB - 1}, true},
      {"the whole file for a part", 200, "", {0, kMiB - 1}, false},
      {"the whole file for a later part", 200, "", {kMiB, 3 * kMiB - 1}, false},
      {"an error page", 416, "bytes */2500000", {0, kMiB - 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AnswerFitsRange(c.status, c.contentRange, c.asked, total), c.fits);
  }
}

// A compressing server or proxy would hand over other bytes than the file's.
TEST(DownloadPlanTest, OnlyABodyWithoutContentCodingIsTheFilesOwn) {
  // Each item of the list must be the whole word identity, in either case and with outer spaces
  // ignored. One other coding anywhere in the list is enough to refuse the body, and an empty
  // value counts as no coding.
  struct Case {
    const char* value;
    bool identity;
  } cases[] = {
      {"", true},
      {"identity", true},
      {"Identity", true},
      {" identity ", true},
      {"identity, IDENTITY", true},
      {"gzip", false},
      {"x-gzip", false},
      {"deflate", false},
      {"br", false},
      {"GZIP", false},
      {"identity, gzip", false},
      {"gzip, identity", false},
      {"identities", false},
      {"identit", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ContentEncodingIsIdentity(c.value), c.identity);
  }
}

TEST(DownloadPlanTest, TheFirstAnswerTellsTheLengthOnlyWhenRangeLengthAndTotalAgree) {
  constexpr std::optional<std::uint64_t> kNone;
  const std::uint64_t largest = kLargestDownload;
  // The first ask is for block 0, so a 206 answer must end at byte 1048575 or at the file's last
  // byte, and its Content-Length must equal the range: 0-999/1000 goes with 1000. A 200 answer
  // tells the length only for a non-empty file that is no larger than the ask; 1000 is taken and
  // 2500000 is not.
  struct Case {
    const char* what;
    unsigned status;
    std::string contentRange;
    std::optional<std::uint64_t> contentLength;
    std::optional<std::uint64_t> length;
  } cases[] = {
      {"a file longer than the ask", 206, "bytes 0-1048575/2500000", kMiB, 2500000},
      {"a file shorter than the ask", 206, "bytes 0-999/1000", 1000, 1000},
      {"a one-byte file", 206, "bytes 0-0/1", 1, 1},
      // Refused by the caller for its size, but told.
      {"a file past the largest download", 206, "bytes 0-1048575/" + std::to_string(largest + 1), kMiB,
       largest + 1},
      {"a small file whole, Range ignored", 200, "", 1000, 1000},
      {"a larger file whole for its first block", 200, "", 2500000, kNone},
      {"a file whole, without a length", 200, "", kNone, kNone},
      {"an empty file", 200, "", 0, kNone},
      {"no length", 206, "bytes 0-1048575/2500000", kNone, kNone},
      {"a length other than the range's", 206, "bytes 0-1048575/2500000", 5368709120ull, kNone},
      {"capped short of the block's end", 206, "bytes 0-524287/2500000", 524288, kNone},
      {"short of the file's end", 206, "bytes 0-999/2500000", 1000, kNone},
      {"other bytes", 206, "bytes 1048576-2097151/2500000", kMiB, kNone},
      {"an unknown total", 206, "bytes 0-1048575/*", kMiB, kNone},
      {"no Content-Range", 206, "", kMiB, kNone},
      {"an error page", 416, "bytes */2500000", 0, kNone},
      {"not found", 404, "", 9, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FileLengthFromFirstAnswer(c.status, c.contentRange, c.contentLength), c.length);
  }
}

TEST(DownloadPlanTest, ProgressIsTheWholePerCent) {
  // The fraction is dropped: 300 / 7 is 42.86 and gives 42. So 100 does not show while a byte is
  // still missing, and a total of 0 gives 0 instead of a division by zero.
  EXPECT_EQ(ProgressPercent(3, 7), 42);
  EXPECT_EQ(ProgressPercent(0, 7), 0);
  EXPECT_EQ(ProgressPercent(7, 7), 100);
  EXPECT_EQ(ProgressPercent(5, 0), 0);
  EXPECT_EQ(ProgressPercent(64 * kMiB - 1, 64 * kMiB), 99);
}

TEST(DownloadPlanTest, ContentLengthIsReadWholeEvenPastFourGiB) {
  // Only digits are accepted, and a value past 64 bits is refused instead of wrapping to 0. The
  // standard string-to-number functions would let the leading space, the signs and the trailing
  // letter through.
  struct Case {
    const char* text;
    std::optional<std::uint64_t> length;
  } cases[] = {
      {"0", 0},
      {"2500000", 2500000},
      {"5368709120", 5368709120ull},  // 5 GiB: a 32-bit read would see 1 GiB
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", std::nullopt},
      {"", std::nullopt},
      {" 12", std::nullopt},
      {"12a", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseContentLength(c.text), c.length);
  }
}

// Bytes per second from second 0 to `seconds`, sampled each second; the
// first second at which the floor (60 s window, 1 KiB/s) fails, or -1.
int FirstFailingSecond(int seconds, const std::function<std::uint64_t(int second)>& bytesInSecond) {
  RateFloor floor(60000, 1024);
  std::uint64_t received = 0;
  for (int second = 0; second <= seconds; ++second) {
    // Second 0 passes a total of zero as the starting point. Sample takes the running total, not
    // the bytes of the last second.
    if (second > 0) received += bytesInSecond(second);
    if (!floor.Sample(std::uint64_t(second) * 1000, received)) return second;
  }
  return -1;
}

TEST(DownloadPlanTest, TheRateFloorFailsAnyMinuteBelowOneKiBPerSecond) {
  // A full window needs 60 * 1024 = 61440 bytes, and nothing can fail before second 60. At 1023 a
  // second only 61380 have arrived by then. The burst ends with second 10, so the window from 10
  // to 70 is the first without any of it. The slow start passes because seconds 30 to 60 bring 31
  // * 4096 = 126976 bytes.
  struct Case {
    const char* what;
    std::function<std::uint64_t(int)> bytes;
    int failsAt;
  } cases[] = {
      {"steady at the floor", [](int) { return 1024; }, -1},
      {"fast", [](int) { return 500000; }, -1},
      {"silent", [](int) { return 0; }, 60},
      {"a byte every 29 s", [](int s) { return s % 29 == 0 ? 1 : 0; }, 60},
      {"just below the floor", [](int) { return 1023; }, 60},
      {"a burst, then a trickle", [](int s) { return s <= 10 ? 10 * kMiB : (s % 29 == 0 ? 1 : 0); }, 70},
      {"slow for a while, then fast enough", [](int s) { return s < 30 ? 0 : 4096; }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FirstFailingSecond(300, c.bytes), c.failsAt);
  }
}

TEST(DownloadPlanTest, TheRateFloorStaysFailedAndCopesWithSparseSamples) {
  // The window is 2 seconds. At 1999 ms it is not yet full, so 100 bytes pass. At 5000 ms the
  // reference is the sample at 1999: 5900 bytes in about 3 seconds pass. At 8000 ms it is the
  // sample at 5000, and 100 bytes in 3 seconds fail.
  RateFloor floor(2000, 1024);
  EXPECT_TRUE(floor.Sample(0, 0));
  EXPECT_TRUE(floor.Sample(1999, 100));
  // A late sample: measured from the last sample before its window.
  EXPECT_TRUE(floor.Sample(5000, 6000));
  EXPECT_FALSE(floor.Sample(8000, 6100));
  EXPECT_FALSE(floor.Sample(9000, 100000000)) << "a failed transfer stays failed";
}

}  // namespace
}  // namespace norvak
