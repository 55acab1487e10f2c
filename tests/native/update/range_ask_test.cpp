#include "update/range_ask.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

constexpr std::uint64_t kMiB = 1048576;

// A worker's run of blocks 0 to 8 whose connection breaks again and again:
// each ask starts at the first byte not written and ends where the run ends
// by then; the fourth break ends the range.
TEST(RangeAskTest, ABrokenRangeAsksForWhatIsMissingAtMostThreeTimesMore) {
  struct Step {
    std::uint64_t wrote;  // bytes written before the break
    BlockRun run;         // the worker's run as the plan has it at the next ask
    bool asksAgain;
    ByteRange asked;
  } steps[] = {
      // Half the first block.
      {kMiB / 2, {0, 8}, true, {kMiB / 2, 8 * kMiB - 1}},
      // Into the third block; meanwhile another worker took blocks 6 and 7.
      {2 * kMiB, {2, 6}, true, {2 * kMiB + kMiB / 2, 6 * kMiB - 1}},
      // Nothing at all (closed without an answer).
      {0, {2, 6}, true, {2 * kMiB + kMiB / 2, 6 * kMiB - 1}},
      // Bytes arrived, yet a server that always breaks ends the range.
      {kMiB, {3, 6}, false, {}},
  };
  RangeAsk ask(0);
  EXPECT_EQ(ask.Asked({0, 8}).first, 0u);
  EXPECT_EQ(ask.Asked({0, 8}).last, 8 * kMiB - 1);
  int index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(index++);
    ask.Wrote(step.wrote);
    ASSERT_EQ(ask.Broke(), step.asksAgain);
    if (!step.asksAgain) continue;
    EXPECT_EQ(ask.Asked(step.run).first, step.asked.first);
    EXPECT_EQ(ask.Asked(step.run).last, step.asked.last);
  }
}

TEST(RangeAskTest, ARangeStartedLaterAsksFromItsOwnStart) {
  RangeAsk ask(12 * kMiB);
  EXPECT_EQ(ask.Asked({12, 25}).first, 12 * kMiB);
  EXPECT_EQ(ask.Asked({12, 25}).last, 25 * kMiB - 1);
  for (int retry = 0; retry < kRangeRetries; ++retry) EXPECT_TRUE(ask.Broke());
  EXPECT_FALSE(ask.Broke());
}

}  // namespace
}  // namespace norvak
