#include "app/command_line.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

// The switch that kills the client on purpose is honoured only where a test
// allows it; for everyone else it is an unknown option.
TEST(CommandLineTest, TheTestCrashSwitchExistsOnlyWhereATestAllowsIt) {
  const std::vector<std::string> crash{"--crash-for-test=access-violation"};
  const CommandLineOptions user = ParseCommandLine(crash);
  EXPECT_TRUE(user.testCrash.empty());
  EXPECT_EQ(user.error.rfind("未知的选项: --crash-for-test=access-violation", 0), 0u) << user.error;

  const CommandLineOptions test = ParseCommandLine(crash, true);
  EXPECT_EQ(test.testCrash, "access-violation");
  EXPECT_TRUE(test.error.empty());

  EXPECT_FALSE(ParseCommandLine({"--crash-for-test="}, true).error.empty());
}

}  // namespace
}  // namespace norvak
