#include "account/profile_text.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

// "配置" and "记住密码" in GBK: the settings file's own bytes.
const std::string kSection = "\xC5\xE4\xD6\xC3";
const std::string kKey = "\xBC\xC7\xD7\xA1\xC3\xDC\xC2\xEB";

TEST(ProfileTextTest, ReadsTheValueOfAKeyInItsSection) {
  struct Case {
    std::string file;
    std::string value;
  } cases[] = {
      {"[" + kSection + "]\r\n" + kKey + "=\xD5\xE6\r\n", "\xD5\xE6"},
      {"[" + kSection + "]\n" + kKey + "=\xD5\xE6", "\xD5\xE6"},              // LF only, no final break
      {"[other]\r\n" + kKey + "=no\r\n[" + kSection + "]\r\n" + kKey + "=yes\r\n", "yes"},
      {" [ " + kSection + " ] \r\n  " + kKey + "  =  v w  \r\n", "v w"},     // spaces around do not count
      {"[" + kSection + "]\r\n" + kKey + "=\"quoted\"\r\n", "quoted"},
      {"[" + kSection + "]\r\n" + kKey + "=\r\n", ""},
      {"[" + kSection + "]\r\nother=1\r\n", ""},
      {"[other]\r\n" + kKey + "=no\r\n", ""},
      {"", ""},
      {"\xFF\xFE\x00garbage\r\n[" + kSection + "\r\n=\r\n", ""},
      {"[Sec]\r\nKEY=1\r\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProfileValue(c.file, kSection, kKey), c.value) << c.file;
  EXPECT_EQ(ProfileValue("[Sec]\r\nKEY=1\r\n", "sec", "key"), "1");  // ASCII names ignore case
}

TEST(ProfileTextTest, WritingReplacesAddsOrCreatesAndKeepsTheRest) {
  struct Case {
    std::string file;
    std::string written;
  } cases[] = {
      {"", "[" + kSection + "]\r\n" + kKey + "=v\r\n"},
      {"[a]\r\nx=1\r\n", "[a]\r\nx=1\r\n[" + kSection + "]\r\n" + kKey + "=v\r\n"},
      {"[a]\r\nx=1", "[a]\r\nx=1\r\n[" + kSection + "]\r\n" + kKey + "=v\r\n"},
      {"[" + kSection + "]\r\n" + kKey + "=old\r\nb=2\r\n", "[" + kSection + "]\r\n" + kKey + "=v\r\nb=2\r\n"},
      {"[" + kSection + "]\r\nb=2\r\n\r\n[z]\r\nc=3\r\n",
       "[" + kSection + "]\r\nb=2\r\n" + kKey + "=v\r\n\r\n[z]\r\nc=3\r\n"},
  };
  for (const auto& c : cases) {
    const std::string written = WithProfileValue(c.file, kSection, kKey, "v");
    EXPECT_EQ(written, c.written) << c.file;
    EXPECT_EQ(ProfileValue(written, kSection, kKey), "v") << c.file;
  }
}

}  // namespace
}  // namespace norvak
