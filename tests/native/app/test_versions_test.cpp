#include "common/test_versions.h"

#include <gtest/gtest.h>

#include "update/version_order.h"

namespace norvak::test {
namespace {

// The client's own comparison must agree, or a test announcing a "newer"
// version would prove nothing.
TEST(TestVersionsTest, NextIsNewerAndOlderIsOlderByTheClientsComparison) {
  struct Case {
    const char* version;
    const char* next;
    const char* older;
  } cases[] = {
      {"2.3", "2.4", "2.2"},
      {"2.9", "2.10", "2.8"},
      {"2.10", "2.11", "2.9"},  // older by number, newer as text
      {"3.0", "3.1", "2.0"},
      {"3", "4", "2"},
      {"2.0.0", "2.0.1", "1.0.0"},
      {"3.0.1", "3.0.2", "3.0.0"},
      {"1.2.3.4", "1.2.3.5", "1.2.3.3"},
      {"0.1", "0.2", "0.0"},
      {"02.03", "2.4", "2.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(NextVersion(c.version), c.next);
    EXPECT_EQ(OlderVersion(c.version), c.older);
    EXPECT_TRUE(IsNewerVersion(NextVersion(c.version), c.version));
    EXPECT_TRUE(IsNewerVersion(c.version, OlderVersion(c.version)));
  }
  EXPECT_EQ(OlderVersion("0.0"), "0.0") << "nothing is older";
}

// What every test relies on, for the version this tree is built as.
TEST(TestVersionsTest, TheClientsVersionHasANewerAndAnOlderOne) {
  const std::string current = kClientVersion;
  ASSERT_TRUE(IsDottedVersion(current)) << current;
  EXPECT_TRUE(IsNewerVersion(NextVersion(current), current));
  EXPECT_TRUE(IsNewerVersion(current, OlderVersion(current)));
}

}  // namespace
}  // namespace norvak::test
