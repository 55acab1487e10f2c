// Starts the real client program, waits for its first window, saves a
// screenshot and closes it the way a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include "support/screenshot_win.h"
#include "support/test_paths_win.h"

namespace {

// Launches the built program as a separate process and polls the top-level windows until a visible
// one belongs to its process id. FoundWindow carries that id into the enumeration callback and the
// window handle back out. The test then checks the caption, posts WM_CLOSE and expects the process
// to end with code 0.
struct FoundWindow {
  DWORD processId;
  HWND window;
};

BOOL CALLBACK FindVisibleWindowOf(HWND window, LPARAM context) {
  auto* found = reinterpret_cast<FoundWindow*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == found->processId && IsWindowVisible(window)) {
    found->window = window;
    // FALSE stops the enumeration at the first match and makes EnumWindows itself return FALSE, so
    // the caller looks at found.window instead.
    return FALSE;
  }
  return TRUE;
}

TEST(ClientSmoke, StartsShowsAWindowAndEndsWithCodeZeroWhenClosed) {
  std::wstring exe = norvak::test::BuildTreeFile("src/app/NorvakClient.exe");
  // The quotes keep a path with spaces together as one argument. CreateProcessW may write into
  // this buffer, so it is a mutable string.
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process))
      << "cannot start " << GetLastError();

  FoundWindow found{process.dwProcessId, nullptr};
  bool shown = norvak::test::PumpUntil(
      [&] {
        EnumWindows(FindVisibleWindowOf, reinterpret_cast<LPARAM>(&found));
        return found.window != nullptr;
      },
      15000);
  EXPECT_TRUE(shown) << "the client showed no window";
  if (shown) {
    wchar_t caption[256] = {};
    GetWindowTextW(found.window, caption, 256);
    EXPECT_NE(std::wstring(caption).find(L"V2.3"), std::wstring::npos);
    EXPECT_TRUE(norvak::test::SaveWindowScreenshot(found.window, L"app_first_window"));
    PostMessageW(found.window, WM_CLOSE, 0, 0);
  }

  EXPECT_EQ(WaitForSingleObject(process.hProcess, 15000), WAIT_OBJECT_0);
  // Starts at 1 so that a failed query cannot pass for a clean exit.
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  if (!shown) TerminateProcess(process.hProcess, 1);
  EXPECT_EQ(exitCode, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace
