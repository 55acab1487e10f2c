/*
 * Checks that TextBetween returns what lies between a start marker and the first end marker after
 * it. A missing marker or a position past the end gives an empty text, so the result alone does
 * not tell a failed search from two adjacent markers.
 */
#include "web/text_between.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(TextBetweenTest, FindsTextBetweenMarkers) {
  struct Case {
    std::string text, start, end;
    // Where the search for the start marker begins: from 1, the <b> at 0 is passed over and the
    // second one gives "y".
    std::size_t from;
    bool ignoreCase;
    std::string expected;
  } cases[] = {
      {"Set-Cookie: a=1; path=/", "Set-Cookie:", ";", 0, false, " a=1"},
      {"<b>x</b><b>y</b>", "<b>", "</b>", 0, false, "x"},
      {"<b>x</b><b>y</b>", "<b>", "</b>", 1, false, "y"},              // searched from the position
      {"id=\"42\" name", "id=#引号", "#引号", 0, false, "42"},            // quote markers
      {"KEY=v;", "key=", ";", 0, true, "v"},
      {"KEY=v;", "key=", ";", 0, false, ""},
      {"start only", "start", "]", 0, false, ""},                       // end missing
      {"no markers", "[", "]", 0, false, ""},                           // start missing
      {"ab", "a", "b", 5, false, ""},                                   // position past the end
      {"a]b[c]", "[", "]", 0, false, "c"},                              // end searched after start
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextBetween(c.text, c.start, c.end, c.from, c.ignoreCase), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace norvak
