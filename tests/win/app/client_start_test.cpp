// Starts the real client program as a user would and watches what it shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "account/settings_file_win.h"
#include "common/test_versions.h"
#include "support/client_process_win.h"
#include "support/screenshot_win.h"
#include "support/test_paths_win.h"

namespace {

using norvak::test::CaptionVersion;
using norvak::test::ClientProcess;
using norvak::test::MessageBoxText;

// Runs the client with different command lines and settings, waits for a window by its caption,
// answers it with a posted message and checks the exit code: 0 after a normal close or a network
// failure, 2 for arguments it rejects. Tests that pass a settings file share this one path, so it
// is deleted first; otherwise a login remembered by one test could open the workspace in another.
// A file that does not exist yet is fine, as the result of the delete is ignored.
std::wstring FreshSettingsFile() {
  std::wstring path = norvak::test::ArtifactsFolder(L"client") + L"/quillFox.ini";
  DeleteFileW(path.c_str());
  return path;
}

// Copies each byte into its own wide character, which is right for ASCII such as the simulator's
// origin but not for multi-byte UTF-8.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

TEST(ClientStart, ShowsTheLoginWindowAndEndsWithCodeZeroWhenItIsClosed) {
  std::wstring arguments = L"--api-origin=" + Widen(norvak::test::SimulatorOrigin()) +
                           L" --settings-file=\"" + FreshSettingsFile() + L"\"";
  std::vector<double> startMilliseconds;
  for (int run = 0; run < 5; ++run) {
    LARGE_INTEGER frequency, begin, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    ClientProcess client(arguments);
    ASSERT_TRUE(client.Started());
    HWND login = client.WaitForWindow(CaptionVersion(), 20000);
    QueryPerformanceCounter(&end);
    ASSERT_NE(login, nullptr) << "no login window";
    startMilliseconds.push_back(1000.0 * static_cast<double>(end.QuadPart - begin.QuadPart) /
                                static_cast<double>(frequency.QuadPart));
    if (run == 0) {
      EXPECT_TRUE(norvak::test::SaveWindowScreenshot(login, L"client_login_window"));
    }
    PostMessageW(login, WM_CLOSE, 0, 0);
    EXPECT_EQ(client.WaitForExit(15000), 0u);
  }
  std::sort(startMilliseconds.begin(), startMilliseconds.end());
  std::printf("figure: process start to login window shown, median of 5: %.0f ms\n", startMilliseconds[2]);
}

TEST(ClientStart, NetworkFailureShowsTheMessageAndEndsTheProgram) {
  // Nothing listens on the discard port of loopback.
  ClientProcess client(L"--api-origin=http://127.0.0.1:9 --settings-file=\"" + FreshSettingsFile() + L"\"");
  ASSERT_TRUE(client.Started());
  HWND box = client.WaitForWindow(L"网络异常", 60000);
  ASSERT_NE(box, nullptr) << "no network failure message";
  EXPECT_EQ(MessageBoxText(box), L"当前网络存在异常!请稍候再次尝试");
  EXPECT_TRUE(norvak::test::SaveWindowScreenshot(box, L"client_network_failure"));
  // Posts what pressing OK would send. The program then ends with 0, so a network failure is not
  // reported through the exit code.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(client.WaitForExit(15000), 0u);
}

// The pair holds the wanted text in first and receives the handle in second. The whole text must
// match, and the search stops at the first child that has it; second stays null if none does.
BOOL CALLBACK FindButtonByText(HWND child, LPARAM context) {
  auto* found = reinterpret_cast<std::pair<std::wstring, HWND>*>(context);
  wchar_t text[64] = {};
  GetWindowTextW(child, text, 64);
  if (found->first == text) {
    found->second = child;
    return FALSE;
  }
  return TRUE;
}

TEST(ClientStart, RememberedLoginOpensTheWorkspaceUntilTheUserLeavesAutomaticLogin) {
  std::wstring settingsPath = FreshSettingsFile();
  norvak::test::RememberTesterLogin(settingsPath);
  norvak::SettingsFile settings(settingsPath);
  std::wstring arguments = L"--api-origin=" + Widen(norvak::test::SimulatorOrigin()) + L" --settings-file=\"" +
                           settingsPath + L"\" --data-folder=\"" + norvak::test::ArtifactsFolder(L"client") +
                           L"\\data\"";
  {
    ClientProcess client(arguments);
    ASSERT_TRUE(client.Started());
    HWND workspace = client.WaitForWindow(L"客户端      " + CaptionVersion(), 20000);
    ASSERT_NE(workspace, nullptr) << "the remembered login did not open the workspace";
    norvak::test::PumpMessagesFor(1500);  // news and projects arrive
    EXPECT_TRUE(norvak::test::SaveWindowScreenshot(workspace, L"client_workspace"));
    std::pair<std::wstring, HWND> leave{L"退出自动登录", nullptr};
    EnumChildWindows(workspace, FindButtonByText, reinterpret_cast<LPARAM>(&leave));
    ASSERT_NE(leave.second, nullptr);
    PostMessageW(leave.second, BM_CLICK, 0, 0);
    EXPECT_EQ(client.WaitForExit(15000), 0u);
  }
  EXPECT_EQ(settings.Read(norvak::kAutoLoginKey), "假");
  ClientProcess again(arguments);
  HWND login = again.WaitForWindow(CaptionVersion(), 20000);
  ASSERT_NE(login, nullptr);
  norvak::test::PumpMessagesFor(1000);
  wchar_t caption[128] = {};
  GetWindowTextW(login, caption, 128);
  EXPECT_NE(std::wstring(caption).find(L"客户端                " + CaptionVersion()), std::wstring::npos)
      << "the next start must stay on the login window";
  PostMessageW(login, WM_CLOSE, 0, 0);
  EXPECT_EQ(again.WaitForExit(15000), 0u);
}

TEST(ClientStart, UnknownOptionIsExplainedAndEndsWithCodeTwo) {
  ClientProcess client(L"--colour=blue");
  ASSERT_TRUE(client.Started());
  HWND box = client.WaitForWindow(L"NorvakClient", 15000);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(MessageBoxText(box).find(L"--colour=blue"), std::wstring::npos);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(client.WaitForExit(15000), 2u);
}

TEST(ClientStart, MalformedOriginsAreExplainedAndEndWithCodeTwo) {
  // Three ways to be malformed: a second colon, a port above 65535 and a bracket that is never
  // closed. The message has to quote the origin as it was given.
  for (const wchar_t* origin : {L"http://a:b:c", L"http://host:99999", L"http://["}) {
    ClientProcess client(std::wstring(L"--api-origin=") + origin);
    ASSERT_TRUE(client.Started());
    HWND box = client.WaitForWindow(L"NorvakClient", 15000);
    ASSERT_NE(box, nullptr) << origin;
    EXPECT_NE(MessageBoxText(box).find(origin), std::wstring::npos) << origin;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(client.WaitForExit(15000), 2u) << origin;
  }
}

}  // namespace
