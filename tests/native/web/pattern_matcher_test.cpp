/*
 * Exercises a regular-expression wrapper: Execute runs a pattern over a subject and keeps the
 * matches, which Count and MatchText then read. A false result means the search was refused, while
 * true with a count of 0 means it ran and found nothing.
 */
#include "web/pattern_matcher.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(PatternMatcherTest, HandsOutDigitGroupsInOrder) {
  PatternMatcher matcher;
  ASSERT_TRUE(matcher.Execute("\\d+", "【平台】验证码123456,5分钟内有效"));
  EXPECT_EQ(matcher.Count(), 2);
  EXPECT_EQ(matcher.MatchText(1), "123456");
  EXPECT_EQ(matcher.MatchText(2), "5");
  // Matches are numbered from 1, so 0 is as far out of range as 3 is; both give an empty text.
  EXPECT_EQ(matcher.MatchText(3), "");
  EXPECT_EQ(matcher.MatchText(0), "");
}

// Rows with empty options show the defaults, and the others change one option each. The marker #引号
// stands for a double quote only with expandQuotes; otherwise it is searched for literally.
TEST(PatternMatcherTest, OptionsChangeWhatMatches) {
  struct Case {
    const char* pattern;
    const char* subject;
    PatternOptions options;
    int count;
  } cases[] = {
      {"\\d+", "no digits here", {}, 0},
      {"abc", "ABC abc", {}, 2},                                  // case ignored by default
      {"abc", "ABC abc", {.caseSensitive = true}, 1},
      {"^\\w+$", "one\ntwo", {}, 2},                              // multi-line by default
      {"^\\w+$", "one\ntwo", {.multiLine = false}, 0},
      {"\\d", "1 2 3", {.global = false}, 1},
      {"#引号(\\w+)#引号", "say \"hi\"", {.expandQuotes = true}, 1},
      {"#引号", "say \"hi\"", {}, 0},
  };
  for (const auto& c : cases) {
    PatternMatcher matcher;
    ASSERT_TRUE(matcher.Execute(c.pattern, c.subject, c.options)) << c.pattern;
    EXPECT_EQ(matcher.Count(), c.count) << c.pattern << " over " << c.subject;
  }
}

TEST(PatternMatcherTest, SubjectsTooLongToRunSafelyAreRefused) {
  PatternMatcher matcher;
  // The limit is inclusive: a subject of exactly kLongestSubject characters still runs and matches
  // as a whole.
  ASSERT_TRUE(matcher.Execute("\\d+", std::string(PatternMatcher::kLongestSubject, '7')));
  EXPECT_EQ(matcher.MatchText(1).size(), PatternMatcher::kLongestSubject);
  EXPECT_FALSE(matcher.Execute("\\d+", std::string(100000, '7')));
  EXPECT_EQ(matcher.Count(), 0);
}

TEST(PatternMatcherTest, RejectedPatternLeavesNoMatches) {
  PatternMatcher matcher;
  // This first run leaves a match behind, so the checks below prove that the unclosed bracket
  // cleared it and not that the matcher was empty from the start.
  ASSERT_TRUE(matcher.Execute("\\d+", "12"));
  EXPECT_FALSE(matcher.Execute("[0-9", "12"));
  EXPECT_EQ(matcher.Count(), 0);
  EXPECT_EQ(matcher.MatchText(1), "");
}

}  // namespace
}  // namespace norvak
