/*
 * Checks how an update file's target path is built from a folder, a version text and a file name.
 * A predicate passed in by the test answers whether a path exists, so no real file is touched. The
 * version goes in front of the name, and On1, On2 and so on go before the extension until a path
 * is free.
 */
#include "update/update_target.h"

#include <gtest/gtest.h>

#include <set>

namespace norvak {
namespace {

TEST(UpdateTargetTest, VersionPrefixedNameSkipsExistingFiles) {
  struct Case {
    std::set<std::string> existing;
    std::string expected;
  } cases[] = {
      {{}, "C:\\App\\2.4Norvak平台_客户端.exe"},
      {{"C:\\App\\2.4Norvak平台_客户端.exe"}, "C:\\App\\2.4Norvak平台_客户端On1.exe"},
      {{"C:\\App\\2.4Norvak平台_客户端.exe", "C:\\App\\2.4Norvak平台_客户端On1.exe"},
       "C:\\App\\2.4Norvak平台_客户端On2.exe"},
      // A gap in the numbering is filled, not skipped.
      {{"C:\\App\\2.4Norvak平台_客户端.exe", "C:\\App\\2.4Norvak平台_客户端On2.exe"},
       "C:\\App\\2.4Norvak平台_客户端On1.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto path = UpdateTargetPath("C:\\App", "2.4", kUpdateProgramFileName,
                                 [&](const std::string& p) { return c.existing.count(p) > 0; });
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, c.expected);
  }
}

TEST(UpdateTargetTest, CountsPastNineAsDecimalText) {
  std::set<std::string> existing = {"D:\\x\\3.0a.exe"};
  // The plain name and On1 to On10 are all taken, so the answer has to be On11; a counter written
  // as a single digit character would fail here.
  for (int i = 1; i <= 10; ++i) existing.insert("D:\\x\\3.0aOn" + std::to_string(i) + ".exe");
  auto path = UpdateTargetPath("D:\\x", "3.0", "a.exe", [&](const std::string& p) { return existing.count(p) > 0; });
  EXPECT_EQ(path.value_or(""), "D:\\x\\3.0aOn11.exe");
}

// The version becomes part of a path, so separators, colons and spaces are refused. Dots are fine
// inside a version but not as the whole text, and 32 characters are the longest accepted.
TEST(UpdateTargetTest, OnlyPlainVersionTextsNameAFile) {
  struct Case {
    std::string version;
    bool plain;
  } cases[] = {
      {"2.4", true},
      {"v2.4-beta_1", true},
      {std::string(32, '9'), true},
      {std::string(33, '9'), false},
      {"", false},
      {".", false},
      {"..", false},
      {"..\\..\\Windows\\x", false},
      {"2.4/../a", false},
      {"2.4 ", false},
      {"2.4:stream", false},
      {"版本2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(IsPlainVersionText(c.version), c.plain);
    // This predicate reports each path as free, so a missing result can only come from the refused
    // version.
    auto path = UpdateTargetPath("C:\\App", c.version, "a.exe", [](const std::string&) { return false; });
    EXPECT_EQ(path.has_value(), c.plain);
  }
}

TEST(UpdateTargetTest, FileNamesSplitAtTheLastDot) {
  EXPECT_EQ(SplitFileName("Norvak平台_客户端.exe").base, "Norvak平台_客户端");
  EXPECT_EQ(SplitFileName("Norvak平台_客户端.exe").extension, ".exe");
  EXPECT_EQ(SplitFileName("a.b.exe").base, "a.b");
  EXPECT_EQ(SplitFileName("noext").extension, "");
  // The folder comes back without its trailing separator, whichever slash the path uses.
  EXPECT_EQ(FolderOfPath("C:\\App\\x.exe"), "C:\\App");
  EXPECT_EQ(FolderOfPath("Z:/tmp/x.exe"), "Z:/tmp");
}

}  // namespace
}  // namespace norvak
