#include "web/wide_text_win.h"

#include <gtest/gtest.h>

#include "web/text_codec.h"

namespace norvak {
namespace {

TEST(WideTextTest, ConvertsThroughUtf16) {
  EXPECT_EQ(ToWideText("中文 a"), L"中文 a");
  EXPECT_EQ(ToWideText("\xD6\xD0", 936), L"中");
  EXPECT_EQ(FromWideText(L"中文", CP_UTF8), "中文");
  EXPECT_EQ(FromWideText(L"中", 936), "\xD6\xD0");
  EXPECT_EQ(GetACP(), 936u);  // the test prefix runs with the Chinese locale
  EXPECT_EQ(FromWideText(L"中"), "\xD6\xD0");  // default: the ANSI code page
  EXPECT_EQ(ToWideText(""), L"");
}

TEST(WideTextTest, GbkConversionsMatchTheNativeBuild) {
  EXPECT_EQ(Utf8ToGbk("中文 abc"), "\xD6\xD0\xCE\xC4 abc");
  EXPECT_EQ(GbkToUtf8("\xD6\xD0\xCE\xC4 abc"), "中文 abc");
  EXPECT_EQ(Utf8ToGbk("a한z"), "a?z");  // not in GBK
  // Only ill-formed bytes are replaced; what follows them is kept.
  EXPECT_EQ(Utf8ToGbk("\xC3\x41"), "?A");
  EXPECT_EQ(Utf8ToGbk("\xE4\x41\x42"), "?AB");
  EXPECT_EQ(Utf8ToGbk("\xE4\xB8\x41"), "?A");
}

}  // namespace
}  // namespace norvak
