// The deleting script run for real by cmd, under the target code page and
// (a second run, see CMakeLists.txt) under a Western one.
#include "update/program_replacement_win.h"

#include <gtest/gtest.h>

#include "support/test_paths_win.h"
#include "web/wide_text_win.h"

namespace norvak {
namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void WriteSmallFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "old", 3, &written, nullptr);
  CloseHandle(file);
}

class ProgramReplacementTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = test::ArtifactsFolder(L"program-replacement") + L"\\" +
              ToWideText(testing::UnitTest::GetInstance()->current_test_info()->name());
    CreateDirectoryW(folder_.c_str(), nullptr);
  }

  // Waits for the script to end, which deletes its own file last.
  static bool ScriptEnds(const std::wstring& script, DWORD milliseconds) {
    for (DWORD waited = 0; waited < milliseconds; waited += 100) {
      if (!Exists(script)) return true;
      Sleep(100);
    }
    return false;
  }

  std::wstring folder_;
};

TEST_F(ProgramReplacementTest, APathOutsideTheCodePageIsNamedExactlyNotByAWildcard) {
  // "ő" has no GBK form: written as is it would become "?".
  BOOL usedDefault = FALSE;
  char bytes[8];
  WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, L"\u0151", 1, bytes, sizeof(bytes), nullptr, &usedDefault);
  ASSERT_TRUE(usedDefault);
  const std::wstring folder = folder_ + L"\\旧版 \u0151";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring program = folder + L"\\Norvak\u0151.exe";
  const std::wstring neighbour = folder + L"\\Norvakx.exe";  // what "Norvak?.exe" would match
  WriteSmallFile(program);
  WriteSmallFile(neighbour);

  std::optional<std::wstring> script = StartSelfDeleteScript(program);
  ASSERT_TRUE(script);
  ASSERT_TRUE(ScriptEnds(*script, 30000));
  EXPECT_FALSE(Exists(program));
  EXPECT_TRUE(Exists(neighbour));
}

TEST_F(ProgramReplacementTest, AProgramThatCannotBeDeletedIsGivenUpOn) {
  const std::wstring program = folder_ + L"\\NorvakClient.exe";
  SetFileAttributesW(program.c_str(), FILE_ATTRIBUTE_NORMAL);
  WriteSmallFile(program);
  SetFileAttributesW(program.c_str(), FILE_ATTRIBUTE_READONLY);

  std::optional<std::wstring> script = StartSelfDeleteScript(program, 3);
  ASSERT_TRUE(script);
  EXPECT_TRUE(ScriptEnds(*script, 30000)) << "the script ends after its tries";
  EXPECT_TRUE(Exists(program));
  SetFileAttributesW(program.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// cmd reads the script in the OEM code page, which is 936 only on Chinese
// systems: the name must survive either way.
TEST_F(ProgramReplacementTest, AChineseProgramNameIsDeletedWhateverTheConsoleCodePage) {
  RecordProperty("oem_code_page", static_cast<int>(GetOEMCP()));
  const std::wstring folder = folder_ + L"\\旧版";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring program = folder + L"\\Norvak平台_客户端.exe";
  WriteSmallFile(program);

  std::optional<std::wstring> script = StartSelfDeleteScript(program);
  ASSERT_TRUE(script);
  ASSERT_TRUE(ScriptEnds(*script, 30000));
  EXPECT_FALSE(Exists(program)) << "OEM code page " << GetOEMCP();
}

TEST_F(ProgramReplacementTest, APingPlantedInTheWorkingFolderNeverRuns) {
  // The client's working folder is normally the program folder; the script
  // must not pick a ping from there. A read-only program makes it pause.
  const std::wstring program = folder_ + L"\\NorvakClient.exe";
  const std::wstring marker = folder_ + L"\\planted-ping-ran";
  SetFileAttributesW(program.c_str(), FILE_ATTRIBUTE_NORMAL);
  WriteSmallFile(program);
  SetFileAttributesW(program.c_str(), FILE_ATTRIBUTE_READONLY);
  DeleteFileW(marker.c_str());
  const std::string planted = "@echo planted> \"" + FromWideText(marker, CP_UTF8) + "\"\r\n";
  HANDLE bat = CreateFileW((folder_ + L"\\ping.bat").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(bat, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(bat, planted.data(), static_cast<DWORD>(planted.size()), &written, nullptr);
  CloseHandle(bat);
  wchar_t previous[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));

  std::optional<std::wstring> script = StartSelfDeleteScript(program, 2);
  SetCurrentDirectoryW(previous);

  ASSERT_TRUE(script);
  EXPECT_TRUE(ScriptEnds(*script, 30000)) << "the script ends after its tries";
  EXPECT_FALSE(Exists(marker)) << "the planted ping ran";
  EXPECT_TRUE(Exists(program));
  SetFileAttributesW(program.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace norvak
