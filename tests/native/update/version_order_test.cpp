/*
 * Pins the comparison that decides whether an announced version is newer than the running one.
 * Parts between the dots compare as numbers and a missing part counts as zero, so 2.3.0 equals 2.3
 * while 2.3.1 is above it. A text that cannot be read as such a number gives false, not an error.
 */
#include "update/version_order.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(VersionOrderTest, OnlyANewerDottedNumberIsAnUpdate) {
  struct Case {
    const char* announced;
    const char* running;
    bool newer;
  } cases[] = {
      {"2.4", "2.3", true},
      {"2.10", "2.9", true},  // numbers, not text
      {"3", "2.99", true},
      {"2.3.1", "2.3", true},
      {"2.3", "2.3", false},
      {"2.3.0", "2.3", false},
      {"02.03", "2.3", false},  // leading zeros change nothing
      {"2.2", "2.3", false},
      {"1.99", "2.3", false},
      {"2.3", "2.3.1", false},
      {"100000000000000000000001", "100000000000000000000000", true},  // beyond 64 bits
      {"2.4-beta", "2.3", false},  // not comparable: not newer
      {"2.4a", "2.3", false},
      {"2..4", "2.3", false},
      {".4", "2.3", false},
      {"2.4.", "2.3", false},
      {"", "2.3", false},
      {"2.4", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.announced) + " vs " + c.running);
    EXPECT_EQ(IsNewerVersion(c.announced, c.running), c.newer);
  }
}

}  // namespace
}  // namespace norvak
