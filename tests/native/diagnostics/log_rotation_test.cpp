#include "diagnostics/log_rotation.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(LogRotationTest, TheFileMovesAsideBeforeALineWouldTakeItPastTheLimit) {
  struct Case {
    std::uint64_t fileBytes;
    std::size_t lineBytes;
    bool rotates;
  } cases[] = {
      {0, 100, false},
      {kLogFileLimit - 100, 100, false},
      {kLogFileLimit - 100, 101, true},
      {kLogFileLimit, 1, true},
      // A line longer than the limit still goes into a fresh file.
      {0, kLogFileLimit * 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LogNeedsRotation(c.fileBytes, c.lineBytes), c.rotates) << c.fileBytes << " + " << c.lineBytes;
  }
}

TEST(LogRotationTest, OlderFilesMoveUpFirstSoThatNoneIsLostButTheOldest) {
  EXPECT_EQ(LogRotationMoves(3), (std::vector<LogMove>{{2, 3}, {1, 2}, {0, 1}}));
  EXPECT_EQ(LogRotationMoves(1), (std::vector<LogMove>{{0, 1}}));
}

}  // namespace
}  // namespace norvak
