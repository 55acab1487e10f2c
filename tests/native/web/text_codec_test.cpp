#include "web/text_codec.h"

#include <gtest/gtest.h>

#include "web/utf8_repair.h"

namespace norvak {
namespace {

constexpr const char* kFffd = "\xEF\xBF\xBD";

TEST(TextCodecTest, ConvertsBetweenUtf8AndGbk) {
  const std::string utf8 = "中文 abc";
  const std::string gbk = "\xD6\xD0\xCE\xC4 abc";
  EXPECT_EQ(Utf8ToGbk(utf8), gbk);
  EXPECT_EQ(GbkToUtf8(gbk), utf8);
  EXPECT_EQ(Utf8ToGbk(""), "");
}

TEST(TextCodecTest, ReplacesExactlyTheBadBytesAndKeepsTheRest) {
  struct Case {
    std::string utf8;
    std::string gbk;
  } cases[] = {
      {"a\xF0\x9F\x98\x80z", "a?z"},            // emoji: well-formed, not in GBK
      {"a\xFFz", "a?z"},                          // never a UTF-8 byte
      {"\xC3\x41", "?A"},                         // lead byte without its continuation
      {"\xE4\x41\x42", "?AB"},                    // the two letters after it survive
      {"\xE4\xB8\x41", "?A"},                     // cut-off character: one "?"
      {"\xE4\xB8\xAD\xC3", "\xD6\xD0?"},          // cut off at the very end
      {"\xED\xA0\x80z", "???z"},                  // a surrogate is no character
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << testing::PrintToString(c.utf8);
  EXPECT_EQ(GbkToUtf8("a\xD6"), std::string("a") + kFffd);  // lead byte cut off at the end
}

TEST(Utf8RepairTest, ReplacesEachIllFormedPartOnce) {
  const std::string r = kFffd;
  struct Case {
    std::string text;
    std::string repaired;
  } cases[] = {
      {"ok 中文 \xF0\x9F\x98\x80", "ok 中文 \xF0\x9F\x98\x80"},  // well-formed passes unchanged
      {"\xC3\x41", r + "A"},
      {"\xE4\xB8\x41", r + "A"},
      {"\xF0\x9F\x98", r},
      {"\xC0\xAF", r + r},              // overlong forms are refused byte by byte
      {"\xED\xA0\x80", r + r + r},      // surrogates too
      {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
      {"\x80\xBF", r + r},              // stray continuation bytes
      {{"a\0b", 3}, {"a\0b", 3}},       // a zero byte is a character
  };
  for (const auto& c : cases) EXPECT_EQ(RepairUtf8(c.text), c.repaired) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace norvak
