#include "update/in_place_update.h"

#include <gtest/gtest.h>

#include <set>

namespace norvak {
namespace {

TEST(InPlaceUpdateTest, OnlyTheInstalledNameIsUpdatedInPlace) {
  struct Case {
    const char* path;
    bool inPlace;
  } cases[] = {
      {"C:\\Users\\u\\AppData\\Local\\Programs\\NorvakClient\\NorvakClient.exe", true},
      {"C:\\App\\norvakclient.EXE", true},
      {"C:/App/NorvakClient.exe", true},
      {"NorvakClient.exe", true},
      // A program started under another name keeps the versioned way.
      {"C:\\App\\2.4Norvak平台_客户端.exe", false},
      {"C:\\App\\NorvakClient.exe.old", false},
      {"C:\\NorvakClient.exe\\other.exe", false},
      {"C:\\App\\MyNorvakClient.exe", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsInstalledProgramPath(c.path), c.inPlace) << c.path;
}

TEST(InPlaceUpdateTest, SiblingsNeverNameAnExistingFile) {
  const std::string program = "C:\\App\\NorvakClient.exe";
  struct Case {
    std::set<std::string> existing;
    std::string download;
    std::string retired;
  } cases[] = {
      {{}, program + ".new", program + ".old"},
      {{program + ".new", program + ".old"}, program + ".new1", program + ".old1"},
      {{program + ".old", program + ".old1", program + ".old3"}, program + ".new", program + ".old2"},
  };
  for (const Case& c : cases) {
    auto exists = [&](const std::string& path) { return c.existing.count(path) > 0; };
    EXPECT_EQ(InPlaceDownloadPath(program, exists), c.download);
    EXPECT_EQ(RetiredProgramPath(program, exists), c.retired);
  }
}

TEST(InPlaceUpdateTest, OnlyTheUpdatesOwnLeftoversAreTakenForThem) {
  struct Case {
    const char* fileName;
    const char* suffix;
    bool leftover;
  } cases[] = {
      {"NorvakClient.exe.new", ".new", true},
      {"norvakclient.EXE.NEW12", ".new", true},
      {"NorvakClient.exe.old3", ".old", true},
      {"NorvakClient.exe", ".new", false},
      {"NorvakClient.exe.new.txt", ".new", false},
      {"NorvakClient.exe.newer", ".new", false},
      {"NORVAK~1.NEW", ".new", false},
      {"NorvakClient.exe.old", ".new", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsUpdateLeftoverName(c.fileName, "NorvakClient.exe", c.suffix), c.leftover) << c.fileName;
  }
}

TEST(InPlaceUpdateTest, TheNewProgramGetsTheOptionsThisOneWasStartedWith) {
  struct Case {
    const wchar_t* commandLine;
    const wchar_t* arguments;
  } cases[] = {
      {L"\"C:\\Program Files\\N\\NorvakClient.exe\" --api-origin=http://a --data-folder=\"D:\\数据 1\"",
       L"--api-origin=http://a --data-folder=\"D:\\数据 1\""},
      {L"C:\\N\\NorvakClient.exe\t  --web-site=http://w", L"--web-site=http://w"},
      {L"\"C:\\N\\NorvakClient.exe\"", L""},
      {L"NorvakClient.exe", L""},
      {L"\"C:\\N\\NorvakClient.exe\"--settings-file=x", L"--settings-file=x"},
      {L"\"unterminated", L""},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(ArgumentsAfterProgram(c.commandLine), c.arguments) << c.commandLine;
}

}  // namespace
}  // namespace norvak
