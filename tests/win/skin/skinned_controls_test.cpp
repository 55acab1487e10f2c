// The buttons, edit boxes and combo boxes of the program's own windows,
// skinned as the program skins them, with screenshots for a person to look at.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "canvas_pixels_win.h"
#include "program_windows_fixture_win.h"
#include "skin/window_properties_win.h"
#include "support/screenshot_win.h"

namespace norvak {
namespace {

class SkinnedControlsTest : public test::ProgramWindowsTest {
 protected:
  // The real cursor over the control, so the hot look stays until it leaves.
  static void HoverOver(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    SetCursorPos(rect.left + 10, rect.top + 10);
    test::PumpMessagesFor(50);
    SetCursorPos(rect.left + 12, rect.top + 10);
    test::PumpMessagesFor(100);
  }
};

TEST_F(SkinnedControlsTest, MainWindowButtonsEditsAndCombosAreSkinned) {
  auto main = OpenMain(L"controls_main.ini");
  HWND window = main->Handle();
  const WindowSkin& skin = Skin(window);

  // Six push buttons and the check box 选择框1; every edit and combo box.
  ASSERT_EQ(skin.buttons.size(), 7u);
  int pushButtons = 0;
  for (const ButtonSkin& button : skin.buttons) {
    if (button.kind == 0) {
      ++pushButtons;
      EXPECT_EQ(GetWindowLongPtrW(button.window, GWL_STYLE) & 0xF, BS_OWNERDRAW);
    }
  }
  EXPECT_EQ(pushButtons, 6);
  // The buttons keep the window's font, 宋体 at 12 pixels, regular.
  const ButtonSkin& takeRecord =
      skin.buttons[static_cast<std::size_t>(skin_prop::Number(main->Control("按钮4"), skin_prop::kWindowNumber)) - 1];
  EXPECT_EQ(takeRecord.fontName, "宋体");
  EXPECT_NEAR(takeRecord.fontSize, 12, 0.5);
  EXPECT_EQ(takeRecord.fontStyle, 0);
  EXPECT_EQ(skin.buttons[static_cast<std::size_t>(skin_prop::Number(main->Control("选择框1"), skin_prop::kWindowNumber)) - 1].kind, 5);
  for (const char* name : {"编辑框1", "编辑框4", "编辑框3", "编辑框2", "编辑框6", "编辑框_提示"}) {
    EXPECT_GE(skin_prop::Number(main->Control(name), skin_prop::kWindowNumber), 1) << name;
  }
  EXPECT_EQ(skin.edits.size(), 6u);
  EXPECT_EQ(skin.combos.size(), 4u);

  // The project box shows its selected project as its closed text.
  HWND projects = main->Control("组合框1");
  wchar_t text[128]{};
  GetWindowTextW(projects, text, 128);
  const LRESULT selected = SendMessageW(projects, CB_GETCURSEL, 0, 0);
  if (selected >= 0) {
    wchar_t item[128]{};
    SendMessageW(projects, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(text, item);
  }

  // 按钮4 hot, 编辑框1 focused: what a user sees while working.
  Repaint(window);
  SetForegroundWindow(window);
  SetFocus(main->Control("编辑框1"));
  HWND take = main->Control("按钮4");
  HoverOver(take);
  EXPECT_EQ(skin.hotControlKind, 0);
  EXPECT_EQ(skin.hotControlNumber, skin_prop::Number(take, skin_prop::kWindowNumber));
  RECT client{};
  GetClientRect(take, &client);
  EXPECT_TRUE(test::ColourNear(test::ScreenPixel(take, 0, client.bottom / 2), 0xDDCA22, 40)) << "the hot outline";
  test::SaveWindowScreenshot(window, L"skin_controls_main_window");

  SendMessageW(projects, CB_SHOWDROPDOWN, TRUE, 0);
  test::PumpMessagesFor(200);
  RECT frame{}, dropped{};
  GetWindowRect(window, &frame);
  SendMessageW(projects, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_TRUE(SendMessageW(projects, CB_GETDROPPEDSTATE, 0, 0));
  test::SaveWindowScreenshot(window, L"skin_controls_main_combo_open");
  SendMessageW(projects, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(SkinnedControlsTest, LoginWindowButtonsAreSkinned) {
  auto login = OpenLogin(L"controls_login.ini");
  HWND window = login->Handle();
  // 按钮2 and 按钮3 are the window's own; the rest sit in group boxes,
  // which skin their children once they become panels.
  EXPECT_GE(skin_prop::Number(login->Control("按钮2"), skin_prop::kWindowNumber), 1);
  EXPECT_GE(skin_prop::Number(login->Control("按钮3"), skin_prop::kWindowNumber), 1);
  Repaint(window);
  HoverOver(login->Control("按钮3"));
  test::SaveWindowScreenshot(window, L"skin_controls_login_window");
}

}  // namespace
}  // namespace norvak
