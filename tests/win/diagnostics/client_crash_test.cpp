// The real client dies on purpose (a switch only tests may use): a minidump
// and a line in the log stay behind, and the next start says so once.
#include <windows.h>

#include <set>

#include "app/command_line.h"
#include "client_diagnostics_fixture.h"
#include "common/test_versions.h"
#include "storage/whole_file_win.h"
#include "support/client_process_win.h"
#include "support/screenshot_win.h"
#include "web/wide_text_win.h"

namespace norvak::test {
namespace {

constexpr DWORD kStillRunning = 259;

std::string FirstBytes(const std::wstring& path, std::size_t count) {
  std::string bytes;
  ReadWholeFile(path, 64 * 1024 * 1024, bytes);
  return bytes.substr(0, count);
}

class ClientCrashTest : public ClientDiagnosticsTest {
 protected:
  static void AllowTestCrash(bool allowed) {
    SetEnvironmentVariableW(ToWideText(kTestCrashVariable).c_str(), allowed ? L"1" : nullptr);
  }
  void TearDown() override { AllowTestCrash(false); }
};

TEST_F(ClientCrashTest, EachFaultLeavesAMinidumpAndItsReasonAndTheNextStartSaysSoOnce) {
  struct Case {
    const char* fault;
    const char* reason;
  } cases[] = {
      {"access-violation", "[crash] access violation (code 0xC0000005"},
      {"uncaught-exception", "[crash] std::terminate"},
      {"failed-new", "[crash] out of memory (new failed)"},
      {"abort", "[crash] abort"},
      // Reported from a thread of its own: the faulting one has no stack left.
      {"stack-overflow", "[crash] stack overflow (code 0xC00000FD"},
  };
  AllowTestCrash(true);
  for (const Case& c : cases) {
    const auto before = FilesLike(L"crash-*.dmp");
    ClientProcess client(Arguments() + L" --crash-for-test=" + ToWideText(c.fault));
    ASSERT_TRUE(client.Started());
    // Wine's minidump writer takes seconds for this unstripped program.
    const DWORD exitCode = client.WaitForExit(120000);
    EXPECT_NE(exitCode, kStillRunning) << c.fault;
    EXPECT_NE(exitCode, 0u) << c.fault;
    std::set<std::wstring> dumps;
    for (const std::wstring& name : FilesLike(L"crash-*.dmp")) dumps.insert(name);
    for (const std::wstring& name : before) dumps.erase(name);
    ASSERT_EQ(dumps.size(), 1u) << c.fault;
    const std::wstring dump = *dumps.begin();
    EXPECT_EQ(FirstBytes(LogFolder() + L"\\" + dump, 4), "MDMP") << c.fault;
    const std::string log = LogText();
    const std::size_t line = log.find(c.reason);
    ASSERT_NE(line, std::string::npos) << c.reason << " not in the log:\n" << log;
    EXPECT_NE(log.find("; dump " + FromWideText(dump, CP_UTF8), line), std::string::npos) << log;
  }
  AllowTestCrash(false);

  // The next start says so before anything else, and the user closes it.
  {
    ClientProcess client(Arguments());
    HWND box = client.WaitForWindow(L"NorvakClient", 20000);
    ASSERT_NE(box, nullptr) << "no word of the crash";
    EXPECT_EQ(MessageBoxText(box), L"程序上次意外退出，诊断文件已保存在 " + LogFolder());
    EXPECT_TRUE(SaveWindowScreenshot(box, L"client_crash_notice"));
    PostMessageW(box, WM_COMMAND, IDNO, 0);
    HWND login = client.WaitForWindow(CaptionVersion(), 20000);
    ASSERT_NE(login, nullptr);
    PostMessageW(login, WM_CLOSE, 0, 0);
    EXPECT_EQ(client.WaitForExit(15000), 0u);
  }
  // Said once: the start after that goes straight to the login window.
  {
    ClientProcess client(Arguments());
    HWND login = client.WaitForWindow(CaptionVersion(), 20000);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(client.WaitForWindow(L"NorvakClient", 1500), nullptr) << "said again";
    PostMessageW(login, WM_CLOSE, 0, 0);
    EXPECT_EQ(client.WaitForExit(15000), 0u);
  }
  EXPECT_NE(LogText().find("[message box] NorvakClient: 程序上次意外退出"), std::string::npos);
}

TEST_F(ClientCrashTest, WithoutTheTestsPermissionTheSwitchIsAnUnknownOption) {
  ClientProcess client(Arguments() + L" --crash-for-test=access-violation");
  HWND box = client.WaitForWindow(L"NorvakClient", 15000);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(MessageBoxText(box).find(L"未知的选项: --crash-for-test=access-violation"), std::wstring::npos);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(client.WaitForExit(15000), 2u);
  EXPECT_TRUE(FilesLike(L"crash-*.dmp").empty());
}

}  // namespace
}  // namespace norvak::test
