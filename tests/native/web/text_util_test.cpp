/*
 * Checks how text is split and joined, and which addresses count as web addresses. SplitNonEmpty
 * gives the pieces of SplitText without the empty ones, so its result may hold nothing at all.
 */
#include "web/text_util.h"

#include <gtest/gtest.h>

#include "web/web_address.h"

namespace norvak {
namespace {

using Pieces = std::vector<std::string_view>;

// Each separator adds a piece, so "a--b" gives three with an empty one in the middle, and an empty
// text still gives one empty piece.
TEST(TextUtilTest, SplittingKeepsOrDropsEmptyPieces) {
  struct Case {
    const char* text;
    const char* separator;
    Pieces all;
    Pieces nonEmpty;
  } cases[] = {
      {"a-b", "-", {"a", "b"}, {"a", "b"}},
      {"a-", "-", {"a", ""}, {"a"}},
      {"a--b", "-", {"a", "", "b"}, {"a", "b"}},
      {"", "-", {""}, {}},
      {"-", "-", {"", ""}, {}},
      {"a\r\nb", "\r\n", {"a", "b"}, {"a", "b"}},
      {"abc", "", {"abc"}, {"abc"}},  // an empty separator occurs nowhere
      {"", "", {""}, {}},
  };
  for (const auto& c : cases) {
    // The expected pieces are views that own no characters; the literals in the table outlive
    // them.
    EXPECT_EQ(SplitText(c.text, c.separator), c.all) << c.text << " on " << c.separator;
    EXPECT_EQ(SplitNonEmpty(c.text, c.separator), c.nonEmpty) << c.text << " on " << c.separator;
  }
  EXPECT_EQ(JoinText({"a", "b", "c"}, "-"), "a-b-c");
  EXPECT_EQ(JoinText({}, "-"), "");
}

TEST(TextUtilTest, OnlyHttpAndHttpsAddressesAreFetched) {
  // The scheme may be in either case but needs a host after it. Local files, drive paths and
  // network shares are refused.
  const std::pair<const char*, bool> cases[] = {
      {"http://h/v.wav", true}, {"HTTPS://h/v.wav", true},  {"file:///C:/Windows/win.ini", false},
      {"ftp://h/v.wav", false}, {"\\\\server\\share\\v.wav", false}, {"C:\\v.wav", false},
      {"http://", false},       {"", false},
  };
  for (const auto& [address, fetched] : cases) EXPECT_EQ(IsWebAddress(address), fetched) << address;
}

}  // namespace
}  // namespace norvak
