// The real client used with the keyboard alone: Tab visits every control in
// reading order, and a user signs in, takes a number, copies its code and
// releases it without touching the mouse.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "account/login_layout.h"
#include "common/test_versions.h"
#include "support/client_process_win.h"
#include "support/screenshot_win.h"
#include "support/simulator_control_win.h"
#include "support/test_paths_win.h"
#include "ui/clipboard_win.h"
#include "ui/form_window_win.h"
#include "web/wide_text_win.h"
#include "workspace/code_guess.h"
#include "workspace/main_layout.h"

namespace norvak::test {
namespace {

// Keys as the keyboard sends them, to whatever window has the focus.
class Keyboard {
 public:
  explicit Keyboard(HWND window) : window_(window), thread_(GetWindowThreadProcessId(window, nullptr)) {}

  // The window in front, as a user's click on it (or Alt+Tab) would make it.
  bool BringToFront() {
    return PumpUntil(
        [&] {
          if (GetForegroundWindow() != window_) SetForegroundWindow(window_);
          return GetForegroundWindow() == window_;
        },
        10000);
  }

  void Press(WORD key, std::initializer_list<WORD> held = {}) {
    std::vector<INPUT> inputs;
    for (WORD modifier : held) inputs.push_back(Key(modifier, 0));
    inputs.push_back(Key(key, 0));
    inputs.push_back(Key(key, KEYEVENTF_KEYUP));
    for (WORD modifier : held) inputs.push_back(Key(modifier, KEYEVENTF_KEYUP));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    PumpMessagesFor(120);
  }

  void Type(std::wstring_view text) {
    for (wchar_t c : text) {
      INPUT down{};
      down.type = INPUT_KEYBOARD;
      down.ki.wScan = c;
      down.ki.dwFlags = KEYEVENTF_UNICODE;
      INPUT up = down;
      up.ki.dwFlags |= KEYEVENTF_KEYUP;
      INPUT both[] = {down, up};
      SendInput(2, both, sizeof(INPUT));
    }
    PumpMessagesFor(200);
  }

  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread_, &info) ? info.hwndFocus : nullptr;
  }

  // Tab until the control has the focus; false when a whole round missed it.
  bool TabTo(HWND control) {
    for (int i = 0; i < 40 && Focus() != control; ++i) Press(VK_TAB);
    return Focus() == control;
  }

 private:
  static INPUT Key(WORD key, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
  }

  HWND window_;
  DWORD thread_;
};

std::vector<HWND> Controls(HWND window, std::span<const ControlSpec> layout, std::initializer_list<const char*> names) {
  std::vector<HWND> controls;
  for (const char* name : names) controls.push_back(ControlById(window, ControlIdOf(layout, name)));
  return controls;
}

// The focus after each of `count` Tabs (or Shift+Tabs).
std::vector<HWND> FocusRound(Keyboard& keyboard, std::size_t count, bool backwards = false) {
  std::vector<HWND> seen;
  for (std::size_t i = 0; i < count; ++i) {
    if (backwards) {
      keyboard.Press(VK_TAB, {VK_SHIFT});
    } else {
      keyboard.Press(VK_TAB);
    }
    seen.push_back(keyboard.Focus());
  }
  return seen;
}

TEST(KeyboardOnly, SignInTakeANumberCopyItsCodeAndReleaseIt) {
  SimulatorControl simulator;
  ASSERT_TRUE(simulator.Reset());
  const std::wstring settings = ArtifactsFolder(L"client") + L"/keyboard.ini";
  DeleteFileW(settings.c_str());
  ClientProcess client(L"--api-origin=" + ToWideText(simulator.Origin()) + L" --settings-file=\"" + settings +
                       L"\" --data-folder=\"" + ArtifactsFolder(L"client") + L"\\keyboard-data\"");
  HWND login = client.WaitForWindow(CaptionVersion(), 20000);
  ASSERT_NE(login, nullptr);
  Keyboard keys(login);
  ASSERT_TRUE(keys.BringToFront());

  // Reading order: the link, the two tabs, then the panel from top to bottom.
  const std::vector<HWND> loginOrder = Controls(
      login, LoginLayout(), {"按钮2", "按钮3", "编辑框_帐号", "编辑框_密码", "选择框1", "选择框2", "按钮1", "透明标签3"});
  ASSERT_TRUE(keys.TabTo(loginOrder.back()));
  EXPECT_EQ(FocusRound(keys, loginOrder.size()), loginOrder);
  EXPECT_EQ(FocusRound(keys, 2, true), (std::vector<HWND>{loginOrder[6], loginOrder[5]}));

  ASSERT_TRUE(keys.TabTo(loginOrder[2]));
  keys.Type(L"tester");
  keys.Press(VK_TAB);
  keys.Type(L"secret1");
  EXPECT_TRUE(SaveWindowScreenshot(login, L"keyboard_login_focus"));
  keys.Press(VK_RETURN);  // the default button: 登录
  HWND workspace = client.WaitForWindow(L"客户端      " + CaptionVersion(), 20000);
  ASSERT_NE(workspace, nullptr) << "Enter did not sign in";

  Keyboard workspaceKeys(workspace);
  ASSERT_TRUE(workspaceKeys.BringToFront());
  HWND projects = ControlById(workspace, ControlIdOf(MainLayout(), "组合框1"));
  ASSERT_TRUE(PumpUntil([&] { return SendMessageW(projects, CB_GETCOUNT, 0, 0) > 1; }, 20000));
  const std::vector<HWND> workspaceOrder =
      Controls(workspace, MainLayout(),
               {"组合框1", "编辑框1", "按钮2", "编辑框4", "组合框2", "组合框3", "组合框4", "编辑框3", "按钮3",
                "透明标签5", "按钮4", "编辑框2", "选择框1", "按钮6", "按钮7", "按钮1", "透明标签3"});
  ASSERT_TRUE(workspaceKeys.TabTo(workspaceOrder.back()));
  EXPECT_EQ(FocusRound(workspaceKeys, workspaceOrder.size()), workspaceOrder);

  // Enter in the search box searches (the box empties), not takes a number.
  HWND search = ControlById(workspace, ControlIdOf(MainLayout(), "编辑框1"));
  ASSERT_TRUE(workspaceKeys.TabTo(search));
  workspaceKeys.Type(L"外卖");
  workspaceKeys.Press(VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return GetWindowTextLengthW(search) == 0; }, 10000)) << "Enter did not search";
  EXPECT_EQ(SendMessageW(ControlById(workspace, ControlIdOf(MainLayout(), "超级列表框_模式")), LVM_GETITEMCOUNT, 0, 0), 0);

  // The first project, then 取号 with Space.
  ASSERT_TRUE(workspaceKeys.TabTo(projects));
  workspaceKeys.Press(VK_DOWN);
  EXPECT_EQ(SendMessageW(projects, CB_GETCURSEL, 0, 0), 1);
  ASSERT_TRUE(workspaceKeys.TabTo(workspaceOrder[10]));
  EXPECT_TRUE(SaveWindowScreenshot(workspace, L"keyboard_take_focus"));
  workspaceKeys.Press(VK_SPACE);
  HWND list = ControlById(workspace, ControlIdOf(MainLayout(), "超级列表框_模式"));
  ASSERT_TRUE(PumpUntil([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 1; }, 20000)) << "no number taken";
  ASSERT_TRUE(PumpUntil([&] { return !RemoteListCell(list, 0, 4).empty(); }, 30000)) << "no code arrived";
  const std::string message = FromWideText(RemoteListCell(list, 0, 4), CP_UTF8);

  // The list is now in the round, after the buttons; Down selects the row,
  // Ctrl+C copies its code, Delete releases it.
  ASSERT_TRUE(workspaceKeys.TabTo(list));
  workspaceKeys.Press(VK_DOWN);
  EXPECT_TRUE(SaveWindowScreenshot(workspace, L"keyboard_row_focus"));
  workspaceKeys.Press('C', {VK_CONTROL});
  EXPECT_TRUE(PumpUntil([&] { return ClipboardText(nullptr) == BestCodeGuess(message).value_or("?"); }, 5000))
      << "clipboard: " << ClipboardText(nullptr);
  workspaceKeys.Press(VK_DELETE);
  EXPECT_TRUE(PumpUntil([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 0; }, 10000)) << "not released";

  // The caption's buttons are drawn by the skin; the system menu (Alt+Space)
  // does what they do.
  workspaceKeys.Press(VK_SPACE, {VK_MENU});
  PumpMessagesFor(500);
  HWND menu = FindWindowW(L"#32768", nullptr);
  EXPECT_NE(menu, nullptr) << "Alt+Space opened no menu";
  if (menu) SaveWindowScreenshot(workspace, L"keyboard_system_menu");
  workspaceKeys.Press('N');
  EXPECT_TRUE(PumpUntil([&] { return IsIconic(workspace) != FALSE; }, 5000)) << "the system menu did not minimize";
}

}  // namespace
}  // namespace norvak::test
