// The notification-area icon's menu, opened by a right click on the icon as
// the shell reports it, and its item chosen with the keyboard.
#include <windows.h>

#include <shellapi.h>

#include "support/dialog_answer_win.h"
#include "support/screenshot_win.h"
#include "web/wide_text_win.h"
#include "workspace_fixture.h"

namespace norvak::test {
namespace {

using TrayMenuTest = WorkspaceTest;

TEST_F(TrayMenuTest, OpenLogFolderHandsTheProgramsLogFolderToTheShell) {
  const std::wstring logFolder = L"C:\\Users\\someone\\AppData\\Local\\NorvakClient\\logs";
  std::vector<std::wstring> opened;
  WorkspaceServices services = Services();
  services.logFolder = logFolder;
  services.openFolder = [&](const std::wstring& folder) { opened.push_back(folder); };
  window_ = std::make_unique<MainWindow>(std::move(services));
  ASSERT_TRUE(window_->Open());

  std::wstring caption;
  DialogAnswerer chooser(L"#32768", L"", [&](HWND menuWindow) {
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    int position = -1;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      if (GetMenuItemID(menu, i) == kTrayLogFolderCommand) position = i;
    }
    if (position < 0) {
      PostMessageW(window_->Handle(), WM_CANCELMODE, 0, 0);
      return;
    }
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
    caption = text;
    SaveWindowScreenshot(window_->Handle(), L"workspace_tray_menu");
    for (int i = 0; i <= position; ++i) PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
  });
  SendMessageW(window_->Handle(), kTrayIconMessage, 0, WM_RBUTTONUP);
  ASSERT_TRUE(chooser.Answered()) << "no menu";
  EXPECT_EQ(caption, L"打开日志文件夹");
  EXPECT_EQ(opened, std::vector<std::wstring>{logFolder});
}

}  // namespace
}  // namespace norvak::test
