#include "web/text_codec.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(TextCodecTest, ConvertsBetweenUtf8AndGbk) {
  const std::string utf8 = "中文 abc";
  const std::string gbk = "\xD6\xD0\xCE\xC4 abc";
  EXPECT_EQ(Utf8ToGbk(utf8), gbk);
  EXPECT_EQ(GbkToUtf8(gbk), utf8);
  EXPECT_EQ(Utf8ToGbk(""), "");
}

TEST(TextCodecTest, ReplacesWhatDoesNotConvertAndKeepsTheRest) {
  EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80z"), "a?z");  // emoji: not in GBK
  EXPECT_EQ(Utf8ToGbk("a\xFFz"), "a?z");              // broken UTF-8
  EXPECT_EQ(GbkToUtf8("a\xD6"), "a\xEF\xBF\xBD");     // lead byte cut off at the end
}

}  // namespace
}  // namespace norvak
