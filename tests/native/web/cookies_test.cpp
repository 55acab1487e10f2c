#include "web/cookies.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(MergeCookiesTest, NewCookiesReplaceByNameAndOldOnesSurvive) {
  struct Case {
    const char* old;
    const char* fresh;
    const char* merged;
  } cases[] = {
      {"a=1; b=2", "b=3; c=deleted", "b=3; a=1"},
      {"a=1; a=1; b=2", "", "a=1; b=2"},      // exact duplicates go
      {"a = 1 ;b=2", "", "a=1; b=2"},         // spaces go
      {"", "x=1; y=2", "x=1; y=2"},
      {"a=1", "a=deleted", ""},                // the server deleted it
      {"flag; a=1", "flag=2", "flag=2; a=1"},  // an item without "=" is named by itself
      {"A=1", "a=2", "a=2; A=1"},              // names compare case-sensitively
      {";;a=1;", "", "a=1"},                   // empty items carry nothing
      {"a=1; a=2", "", "a=1"},                 // the first of two same-named old cookies,
      {"a=1; a=2", "b=1", "b=1; a=1"},         // whatever the response sets
      {"", "", ""},
  };
  for (const auto& c : cases) {
    std::string old = c.old;
    std::string fresh = c.fresh;
    EXPECT_EQ(MergeCookies(old, fresh), c.merged) << c.old << " + " << c.fresh;
    EXPECT_EQ(old, c.merged);
  }
}

TEST(MergeCookiesTest, RewritesTheNewCookiesWithoutSpaces) {
  std::string old = "a=1";
  std::string fresh = "b = 2; c=3";
  MergeCookies(old, fresh);
  EXPECT_EQ(fresh, "b=2;c=3");
}

}  // namespace
}  // namespace norvak
