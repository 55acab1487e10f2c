// The deleting script run for real by cmd, under the target code page and
// (a second run, see CMakeLists.txt) under a Western one.
#include "update/program_replacement_win.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/test_paths_win.h"
#include "update/file_trust_win.h"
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

std::string FileBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream(path.c_str(), std::ios::binary | std::ios::trunc) << bytes;
}

// The installed program running, and a checked newer one downloaded beside
// it: a program that leaves a marker when it starts (the stand-in), the new
// one with bytes of its own appended.
class SwapInTest : public ProgramReplacementTest {
 protected:
  void SetUp() override {
    ProgramReplacementTest::SetUp();
    for (const wchar_t* name : {L"NorvakClient.exe", L"NorvakClient.exe.new", L"NorvakClient.exe.old",
                                L"NorvakClient.exe.old1", L"NorvakClient.exe.started"}) {
      const std::wstring path = folder_ + L"\\" + name;
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(path.c_str());
    }
    standIn_ = FileBytes(test::BuildTreeFile("tests/win/update/update_stand_in.exe"));
    ASSERT_FALSE(standIn_.empty()) << "the stand-in program is built beside the test";
    program_ = folder_ + L"\\NorvakClient.exe";
    download_ = folder_ + L"\\NorvakClient.exe.new";
    marker_ = program_ + L".started";
    WriteBytes(program_, standIn_);
    WriteBytes(download_, standIn_ + "new version");
  }

  // Starts the old program so that its file is held as a running one's.
  void RunOldProgram() {
    ASSERT_TRUE(StartProgram(program_, L"--linger"));
    for (int waited = 0; waited < 10000 && !Exists(marker_); waited += 100) Sleep(100);
    ASSERT_TRUE(Exists(marker_)) << "the old program runs";
    ASSERT_TRUE(DeleteFileW(marker_.c_str()));
  }

  std::string standIn_;
  std::wstring program_, download_, marker_;
};

TEST_F(SwapInTest, TheCheckedFileTakesTheRunningProgramsPlaceAndStartsThere) {
  RunOldProgram();
  WriteBytes(program_ + L".old", "left by an earlier update");
  FileHandle held = OpenHeldProgram(download_);
  ASSERT_TRUE(held);

  std::optional<std::wstring> retired = SwapInAndStart(held.Get(), download_, program_, [](const std::wstring& path) {
    return StartProgram(path, L"--settings-file=\"D:\\设置 1.ini\"");
  });
  ASSERT_TRUE(retired);
  EXPECT_EQ(*retired, program_ + L".old1") << "an earlier update's leftover is never written over";
  // Held until here: nobody else can change what was checked and started.
  EXPECT_EQ(CreateFileW(program_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  held.Reset();
  EXPECT_EQ(FileBytes(program_), standIn_ + "new version");
  EXPECT_EQ(FileBytes(*retired), standIn_) << "the old program, still running, only moved aside";
  EXPECT_FALSE(Exists(download_));
  for (int waited = 0; waited < 10000 && !Exists(marker_); waited += 100) Sleep(100);
  const std::string started = FileBytes(marker_);
  EXPECT_NE(FromWideText(std::wstring(reinterpret_cast<const wchar_t*>(started.data()), started.size() / 2), CP_UTF8)
                .find("NorvakClient.exe\" --settings-file=\"D:\\设置 1.ini\""),
            std::string::npos)
      << "the new program is started under the installed name with the options given";
}

TEST_F(SwapInTest, ASwapThatCannotFinishPutsEverythingBack) {
  struct Case {
    const char* what;
    bool oldProgramHeld;  // by another program, without sharing its deletion
    bool starts;
  } cases[] = {
      {"the new program does not start", false, false},
      {"the old file cannot be moved", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    HANDLE other = c.oldProgramHeld ? CreateFileW(program_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                  OPEN_EXISTING, 0, nullptr)
                                    : INVALID_HANDLE_VALUE;
    FileHandle held = OpenHeldProgram(download_);
    ASSERT_TRUE(held);
    int starts = 0;
    std::optional<std::wstring> retired =
        SwapInAndStart(held.Get(), download_, program_, [&](const std::wstring&) { return ++starts, c.starts; });
    held.Reset();
    if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
    EXPECT_FALSE(retired);
    EXPECT_EQ(starts, c.oldProgramHeld ? 0 : 1);
    EXPECT_EQ(FileBytes(program_), standIn_) << "the old program stays where its shortcuts point";
    EXPECT_EQ(FileBytes(download_), standIn_ + "new version") << "the checked download stays for the user";
    EXPECT_FALSE(Exists(program_ + L".old"));
  }
}

TEST_F(ProgramReplacementTest, AFolderThatCannotBeWrittenIsToldApart) {
  EXPECT_TRUE(CanWriteFolder(folder_));
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder_ + L"\\*.tmp").c_str(), &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "the probe leaves nothing behind";
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  EXPECT_FALSE(CanWriteFolder(folder_ + L"\\does-not-exist"));
}

}  // namespace
}  // namespace norvak
