// The settings file on disk: GBK section and keys, values read back, and
// broken files that must not hurt.
#include "account/settings_file_win.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/test_paths_win.h"
#include "web/wide_text_win.h"

namespace norvak {
namespace {

std::wstring FreshPath(const wchar_t* name) {
  std::wstring path = test::ArtifactsFolder(L"settings") + L"/" + name;
  DeleteFileW(path.c_str());
  return path;
}

std::string FileBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  char buffer[4096];
  DWORD read = 0;
  ReadFile(file, buffer, sizeof buffer, &read, nullptr);
  CloseHandle(file);
  return std::string(buffer, read);
}

TEST(SettingsFile, WritesGbkAndReadsBackUtf8) {
  std::wstring path = FreshPath(L"roundtrip.ini");
  SettingsFile settings(path);
  EXPECT_EQ(settings.Read(kAutoLoginKey), "");  // no file yet
  settings.Write(kRememberPasswordKey, kYes);
  settings.Write(kAccountKey, "0123ABCD");
  EXPECT_EQ(settings.Read(kRememberPasswordKey), "真");
  EXPECT_EQ(settings.Read(kAccountKey), "0123ABCD");
  // "[配置]" and "记住密码=真" as GBK bytes on disk.
  std::string bytes = FileBytes(path);
  EXPECT_NE(bytes.find("[\xC5\xE4\xD6\xC3]"), std::string::npos);
  EXPECT_NE(bytes.find("\xBC\xC7\xD7\xA1\xC3\xDC\xC2\xEB=\xD5\xE6"), std::string::npos);
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Run twice by ctest: under the Chinese locale and under a Western one,
// where a profile call would turn "真" and "假" into the same "?".
TEST(SettingsFile, AFileOfAnEarlierClientReadsTheSameOnEveryCodePage) {
  std::printf("figure: ANSI code page of this run: %u\n", GetACP());
  if (!test::EnvironmentText("NORVAK_WINE_LANG").empty()) {
    EXPECT_NE(GetACP(), 936u) << "not another code page";
  }
  std::wstring path = FreshPath(L"earlier.ini");
  // "[配置]", "记住密码=真", "自动登录=假", "帐号=0A1B" as an earlier client wrote them.
  WriteBytes(path, "[\xC5\xE4\xD6\xC3]\r\n\xBC\xC7\xD7\xA1\xC3\xDC\xC2\xEB=\xD5\xE6\r\n"
                   "\xD7\xD4\xB6\xAF\xB5\xC7\xC2\xBC=\xBC\xD9\r\n\xD5\xCA\xBA\xC5=0A1B\r\n");
  SettingsFile settings(path);
  EXPECT_EQ(settings.Read(kRememberPasswordKey), "真");
  EXPECT_EQ(settings.Read(kAutoLoginKey), "假");
  EXPECT_EQ(settings.Read(kAccountKey), "0A1B");

  settings.Write(kAutoLoginKey, kYes);
  EXPECT_EQ(settings.Read(kAutoLoginKey), "真");
  EXPECT_EQ(settings.Read(kRememberPasswordKey), "真");
  EXPECT_NE(FileBytes(path).find("\xD7\xD4\xB6\xAF\xB5\xC7\xC2\xBC=\xD5\xE6"), std::string::npos);
}

TEST(SettingsFile, GarbageAndUnwritableLocationsDoNotFail) {
  std::wstring path = FreshPath(L"garbage.ini");
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  const char garbage[] = "\xFF\xFE\x00garbage\r\n[\xC5\xE4\xD6\xC3\r\n=\r\n\xD5\xCA\xBA\xC5=zz1\r\n";
  DWORD written = 0;
  WriteFile(file, garbage, sizeof garbage - 1, &written, nullptr);
  CloseHandle(file);
  SettingsFile settings(path);
  EXPECT_NO_FATAL_FAILURE(settings.Read(kAccountKey));

  SettingsFile nowhere(L"Z:/nonexistent-folder/sub/quillFox.ini");
  nowhere.Write(kAutoLoginKey, kNo);
  EXPECT_EQ(nowhere.Read(kAutoLoginKey), "");
}

TEST(SettingsFile, TheDefaultFileIsInTheUsersOwnDataFolderAndTheEarlierOneInTheSystemDirectory) {
  wchar_t appData[MAX_PATH] = {}, system[MAX_PATH] = {};
  ASSERT_GT(GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH), 0u);
  GetSystemDirectoryW(system, MAX_PATH);
  EXPECT_EQ(SettingsFile::Default().Path(), std::wstring(appData) + L"\\NorvakClient\\quillFox.ini");
  EXPECT_EQ(SettingsFile::SystemDirectoryPath(), std::wstring(system) + L"\\\\quillFox.ini");
}

// A standard user cannot write the system directory: the file an earlier
// client left there is read, and the first write carries it into the
// user's own file, which every later start reads.
TEST(SettingsFile, AnEarlierFileIsReadUntilTheFirstWriteCarriesItIntoTheUsersFile) {
  const std::wstring folder = test::ArtifactsFolder(L"settings") + L"/user-folder";
  const std::wstring userPath = folder + L"/quillFox.ini";
  DeleteFileW(userPath.c_str());
  RemoveDirectoryW(folder.c_str());
  const std::wstring earlierPath = FreshPath(L"system-directory.ini");
  SetFileAttributesW(earlierPath.c_str(), FILE_ATTRIBUTE_NORMAL);
  // "[配置]", "记住密码=真", "帐号=0A1B".
  const std::string earlier = "[\xC5\xE4\xD6\xC3]\r\n\xBC\xC7\xD7\xA1\xC3\xDC\xC2\xEB=\xD5\xE6\r\n\xD5\xCA\xBA\xC5=0A1B\r\n";
  WriteBytes(earlierPath, earlier);
  ASSERT_TRUE(SetFileAttributesW(earlierPath.c_str(), FILE_ATTRIBUTE_READONLY));

  SettingsFile settings(userPath, earlierPath);
  EXPECT_EQ(settings.Read(kAccountKey), "0A1B");
  EXPECT_EQ(settings.Read(kRememberPasswordKey), "真");
  settings.Write(kAutoLoginKey, kYes);
  EXPECT_EQ(FileBytes(earlierPath), earlier) << "the earlier file is only read";
  const std::string carried = FileBytes(userPath);
  EXPECT_NE(carried.find("\xD5\xCA\xBA\xC5=0A1B"), std::string::npos) << "the account came along";
  EXPECT_NE(carried.find("\xD7\xD4\xB6\xAF\xB5\xC7\xC2\xBC=\xD5\xE6"), std::string::npos);

  // The next start: the user's file holds, whatever the earlier one says.
  SettingsFile nextStart(userPath, earlierPath);
  settings.Write(kAccountKey, "0C2D");
  EXPECT_EQ(nextStart.Read(kAccountKey), "0C2D");
  EXPECT_EQ(nextStart.Read(kAutoLoginKey), "真");
  EXPECT_EQ(FileBytes(earlierPath), earlier);
  SetFileAttributesW(earlierPath.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace norvak
