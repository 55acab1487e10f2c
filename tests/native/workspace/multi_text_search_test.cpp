/*
 * Tests MultiTextSearch, where sought texts are registered with Add, other texts go through Scan
 * one at a time, and Found tells by handle whether a sought text has occurred. A random test
 * compares the answers with std::string::find, and a second one pins down the border cases.
 */
#include "workspace/multi_text_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace norvak {
namespace {

// Short texts over two letters nest in every way (prefixes, suffixes, one
// inside another): each must be found exactly when it occurs in some scanned text.
TEST(MultiTextSearchTest, FindsExactlyTheTextsThatOccur) {
  // The fixed seed repeats the same texts on each run, so a failing round can be replayed.
  std::mt19937 random(5);
  const auto text = [&](std::size_t length) {
    std::string t;
    for (std::size_t i = 0; i < length; ++i) t += "ab"[random() % 2];
    return t;
  };
  for (int round = 0; round < 200; ++round) {
    MultiTextSearch search;
    std::vector<std::string> sought;
    std::vector<MultiTextSearch::Handle> handles;
    for (int i = 0; i < 12; ++i) {
      // Lengths run from 0 to 5, so empty and repeated texts turn up among the twelve.
      sought.push_back(text(random() % 6));
      handles.push_back(search.Add(sought.back()));
    }
    std::vector<std::string> scanned;
    for (int i = 0; i < 1 + round % 3; ++i) {
      scanned.push_back(text(random() % 12));
      search.Scan(scanned.back());
    }
    for (std::size_t i = 0; i < sought.size(); ++i) {
      bool occurs = false;
      for (const auto& t : scanned) occurs = occurs || t.find(sought[i]) != std::string::npos;
      ASSERT_EQ(search.Found(handles[i]), occurs) << "round " << round << ": \"" << sought[i] << "\"";
    }
  }
}

TEST(MultiTextSearchTest, AMatchNeverSpansTwoScannedTexts) {
  MultiTextSearch search;
  const auto across = search.Add("ab");
  const auto empty = search.Add("");
  EXPECT_FALSE(search.Found(empty)) << "nothing scanned yet";
  search.Scan("a");
  // If matching state carried over from the scan of "a", this "b" would complete "ab".
  search.Scan("b");
  EXPECT_FALSE(search.Found(across));
  EXPECT_TRUE(search.Found(empty));
}

}  // namespace
}  // namespace norvak
