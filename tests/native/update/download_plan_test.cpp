#include "update/download_plan.h"

#include <gtest/gtest.h>

#include <functional>

namespace norvak {
namespace {

constexpr std::uint64_t kMiB = 1048576;

TEST(DownloadPlanTest, BlocksAndWorkersFollowTheFileLength) {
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

TEST(DownloadPlanTest, RangesOfAFileOfThreeBlocksReachPastItsEnd) {
  EXPECT_EQ(DownloadBlockRange(1).first, 0u);
  EXPECT_EQ(DownloadBlockRange(1).last, 1048575u);
  EXPECT_EQ(DownloadBlockRange(2).first, 1048576u);
  EXPECT_EQ(DownloadBlockRange(2).last, 2097151u);
  EXPECT_EQ(DownloadBlockRange(3).first, 2097152u);
  EXPECT_EQ(DownloadBlockRange(3).last, 3145727u);
}

TEST(DownloadPlanTest, ChunkViewsStartAtAlignedOffsets) {
  struct Case {
    std::uint64_t position, length, offset, size, delta;
  } cases[] = {
      {0, 20480, 0, 20480, 0},
      {61440, 20480, 0, 81920, 61440},  // a chunk that straddles an alignment boundary
      {65536, 100, 65536, 100, 0},
      {kMiB + 20480, 20480, kMiB, 40960, 20480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    ViewWindow view = ChunkViewWindow(c.position, c.length);
    EXPECT_EQ(view.offset, c.offset);
    EXPECT_EQ(view.size, c.size);
    EXPECT_EQ(view.delta, c.delta);
    EXPECT_EQ(view.offset % kViewAlignment, 0u);
  }
}

TEST(DownloadPlanTest, ChunksOutsideTheirBlockOrTheFileAreRefused) {
  struct Case {
    std::uint64_t block, position, length, total;
    bool fits;
  } cases[] = {
      {1, 0, 20480, 2500000, true},
      {1, kMiB - 100, 100, 2500000, true},
      {1, kMiB - 100, 101, 2500000, false},  // the whole file arriving for block 1
      {3, 2500000 - 10, 10, 2500000, true},
      {3, 2500000 - 10, 11, 2500000, false},  // past the file's end
      {2, 2 * kMiB, 1, 2500000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "block " << c.block << " at " << c.position);
    EXPECT_EQ(ChunkFitsBlock(c.block, c.position, c.length, c.total), c.fits);
  }
}

TEST(DownloadPlanTest, ProgressIsTheWholePerCent) {
  EXPECT_EQ(ProgressPercent(3, 7), 42);
  EXPECT_EQ(ProgressPercent(0, 7), 0);
  EXPECT_EQ(ProgressPercent(7, 7), 100);
  EXPECT_EQ(ProgressPercent(5, 0), 0);
  EXPECT_EQ(ProgressPercent(64 * kMiB - 1, 64 * kMiB), 99);
}

TEST(DownloadPlanTest, ContentLengthIsReadWholeEvenPastFourGiB) {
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
    if (second > 0) received += bytesInSecond(second);
    if (!floor.Sample(std::uint64_t(second) * 1000, received)) return second;
  }
  return -1;
}

TEST(DownloadPlanTest, TheRateFloorFailsAnyMinuteBelowOneKiBPerSecond) {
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
