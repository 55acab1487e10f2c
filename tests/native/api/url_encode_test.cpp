/*
 * Pins two encoders with tables of inputs and exact outputs: UrlEncode, whose flags choose what
 * stays plain and which charset supplies the bytes, and RawQueryValue, which leaves more
 * punctuation as typed.
 */
#include "api/url_encode.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(UrlEncodeTest, EncodesAllButLettersDigitsDashAndDot) {
  struct Case {
    const char* text;
    // With keepPlain false even letters are escaped, so "Ab" gives %41%62. asUtf8 picks the bytes:
    // 中 is three escapes in UTF-8 and two in GBK.
    bool keepPlain, asUtf8;
    const char* expected;
  } cases[] = {
      {"a b_c.txt", true, true, "a%20b%5Fc.txt"},
      {"中", true, true, "%E4%B8%AD"},
      {"中", true, false, "%D6%D0"},
      {"~/+@", true, true, "%7E%2F%2B%40"},
      {"Ab-9.", true, true, "Ab-9."},
      {"Ab", false, true, "%41%62"},
      {"", true, true, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlEncode(c.text, c.keepPlain, c.asUtf8), c.expected) << c.text;
}

TEST(UrlEncodeTest, RawValuesKeepTheQueryShape) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"demo_user-1.x", "demo_user-1.x"},        // what people type goes out as typed
      {"a&Pwd=x", "a%26Pwd%3Dx"},                // cannot add a query item
      {"p#w%d+ 1", "p%23w%25d%2B%201"},
      {"tab\there\x7F", "tab%09here%7F"},
      {"中文", "%D6%D0%CE%C4"},                    // the GBK bytes the platform expects
      {"@!*()", "@!*()"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RawQueryValue(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace norvak
