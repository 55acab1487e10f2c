// The real client's windows as a screen reader in another process finds
// them: every control with its role, name and state.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "support/accessible_walk_win.h"
#include "common/test_versions.h"
#include "support/client_process_win.h"
#include "support/screenshot_win.h"
#include "support/simulator_control_win.h"
#include "support/test_paths_win.h"
#include "ui/com_apartment_win.h"
#include "web/wide_text_win.h"
#include "workspace/main_layout.h"
#include "ui/form_window_win.h"

namespace norvak::test {
namespace {

// The state bits a reader acts on; others (hot, focused) depend on the moment.
constexpr long kStateMask = STATE_SYSTEM_CHECKED | STATE_SYSTEM_SELECTED | STATE_SYSTEM_PROTECTED |
                            STATE_SYSTEM_DEFAULT | STATE_SYSTEM_LINKED | STATE_SYSTEM_UNAVAILABLE |
                            STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE;

struct Expected {
  int depth;
  long role;
  const wchar_t* name;  // null: any name
  long state;           // within kStateMask
};

void ExpectTree(HWND window, std::span<const Expected> expected) {
  const std::vector<AccessibleSeen> seen = WalkAccessibleTree(window);
  const std::string tree = FromWideText(Describe(seen), CP_UTF8);
  ASSERT_EQ(seen.size(), expected.size()) << tree;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].depth, expected[i].depth) << "element " << i << "\n" << tree;
    EXPECT_EQ(seen[i].role, expected[i].role) << "element " << i << "\n" << tree;
    if (expected[i].name) {
      EXPECT_EQ(seen[i].name, expected[i].name) << "element " << i << "\n" << tree;
    }
    EXPECT_EQ(seen[i].state & kStateMask, expected[i].state) << "element " << i << "\n" << tree;
  }
}

class AccessibilityTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(simulator_.Reset()); }

  std::wstring Arguments(bool rememberedLogin) {
    const std::wstring path = ArtifactsFolder(L"client") + L"/readers.ini";
    DeleteFileW(path.c_str());
    if (rememberedLogin) RememberTesterLogin(path);
    return L"--api-origin=" + ToWideText(simulator_.Origin()) + L" --settings-file=\"" + path + L"\" --data-folder=\"" +
           ArtifactsFolder(L"client") + L"\\readers-data\"";
  }

  ComApartment apartment_;
  SimulatorControl simulator_;
};

// The name changes the client announces, as a reader hears them.
std::vector<std::pair<HWND, std::wstring>> announced;

void CALLBACK OnNameChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  IAccessible* accessible = nullptr;
  VARIANT id;
  VariantInit(&id);
  if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible, &id))) {
    return;
  }
  BSTR name = nullptr;
  if (SUCCEEDED(accessible->get_accName(id, &name)) && name) {
    announced.emplace_back(window, std::wstring(name, SysStringLen(name)));
  }
  SysFreeString(name);
  accessible->Release();
}

constexpr long kFocusable = STATE_SYSTEM_FOCUSABLE;

TEST_F(AccessibilityTest, TheLoginWindowNamesEveryControlAndItsTabsSayWhichPanelShows) {
  ClientProcess client(Arguments(false));
  HWND login = client.WaitForWindow(CaptionVersion(), 20000);
  ASSERT_NE(login, nullptr);
  PumpMessagesFor(300);
  const Expected loginPanel[] = {
      {0, ROLE_SYSTEM_CLIENT, nullptr, kFocusable},
      {1, ROLE_SYSTEM_LINK, L"访问官方网页", kFocusable | STATE_SYSTEM_LINKED},
      {1, ROLE_SYSTEM_PAGETAB, L"登录", kFocusable | STATE_SYSTEM_SELECTED},
      {1, ROLE_SYSTEM_PAGETAB, L"注册", kFocusable},
      {1, ROLE_SYSTEM_GROUPING, L"登录", 0},
      {2, ROLE_SYSTEM_STATICTEXT, L"", 0},
      {2, ROLE_SYSTEM_STATICTEXT, L"帐号", 0},
      {2, ROLE_SYSTEM_TEXT, L"帐号", kFocusable},
      {2, ROLE_SYSTEM_STATICTEXT, L"密码", 0},
      {2, ROLE_SYSTEM_TEXT, L"密码", kFocusable | STATE_SYSTEM_PROTECTED},
      {2, ROLE_SYSTEM_CHECKBUTTON, L"记住密码", kFocusable | STATE_SYSTEM_CHECKED},
      {2, ROLE_SYSTEM_CHECKBUTTON, L"自动登录", kFocusable | STATE_SYSTEM_CHECKED},
      {2, ROLE_SYSTEM_PUSHBUTTON, L"登录", kFocusable | STATE_SYSTEM_DEFAULT},
      {1, ROLE_SYSTEM_PUSHBUTTON, L"最小化", 0},
      {1, ROLE_SYSTEM_PUSHBUTTON, L"关闭", 0},
  };
  ExpectTree(login, loginPanel);

  // The reader presses the other tab: the registration panel shows. The tab
  // now has the focus, so Enter would press it, not the panel's 注册.
  ASSERT_TRUE(DoDefaultActionOf(login, ROLE_SYSTEM_PAGETAB, L"注册"));
  PumpMessagesFor(300);
  const Expected registrationPanel[] = {
      {0, ROLE_SYSTEM_CLIENT, nullptr, kFocusable},
      {1, ROLE_SYSTEM_LINK, L"访问官方网页", kFocusable | STATE_SYSTEM_LINKED},
      {1, ROLE_SYSTEM_PAGETAB, L"登录", kFocusable},
      {1, ROLE_SYSTEM_PAGETAB, L"注册", kFocusable | STATE_SYSTEM_SELECTED},
      {1, ROLE_SYSTEM_GROUPING, L"注册", 0},
      {2, ROLE_SYSTEM_STATICTEXT, L"", 0},
      {2, ROLE_SYSTEM_RADIOBUTTON, L"普通用户", kFocusable | STATE_SYSTEM_CHECKED},
      {2, ROLE_SYSTEM_RADIOBUTTON, L"开发者", kFocusable},
      {2, ROLE_SYSTEM_STATICTEXT, L"帐号", 0},
      {2, ROLE_SYSTEM_TEXT, L"帐号", kFocusable},
      {2, ROLE_SYSTEM_STATICTEXT, L"密码", 0},
      {2, ROLE_SYSTEM_TEXT, L"密码", kFocusable | STATE_SYSTEM_PROTECTED},
      {2, ROLE_SYSTEM_STATICTEXT, L"确密码", 0},
      {2, ROLE_SYSTEM_TEXT, L"确密码", kFocusable | STATE_SYSTEM_PROTECTED},
      {2, ROLE_SYSTEM_STATICTEXT, L"Q Q", 0},
      {2, ROLE_SYSTEM_TEXT, L"QQ", kFocusable},
      {2, ROLE_SYSTEM_STATICTEXT, L"邮箱", 0},
      {2, ROLE_SYSTEM_TEXT, L"邮箱", kFocusable},
      {2, ROLE_SYSTEM_STATICTEXT, L"手机号", 0},
      {2, ROLE_SYSTEM_TEXT, L"手机号", kFocusable},
      {2, ROLE_SYSTEM_PUSHBUTTON, L"注册", kFocusable},
      {1, ROLE_SYSTEM_PUSHBUTTON, L"最小化", 0},
      {1, ROLE_SYSTEM_PUSHBUTTON, L"关闭", 0},
  };
  ExpectTree(login, registrationPanel);
  PostMessageW(login, WM_CLOSE, 0, 0);
  EXPECT_EQ(client.WaitForExit(15000), 0u);
}

TEST_F(AccessibilityTest, TheWorkspaceNamesEveryControlReadsTheRowsAndAnnouncesACode) {
  ClientProcess client(Arguments(true));
  HWND workspace = client.WaitForWindow(L"客户端      " + CaptionVersion(), 20000);
  ASSERT_NE(workspace, nullptr);
  DWORD process = 0;
  GetWindowThreadProcessId(workspace, &process);
  announced.clear();
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, OnNameChange,
                                       process, 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);

  // A reader picks the project and presses 取号 through the objects alone.
  HWND projects = ControlById(workspace, ControlIdOf(MainLayout(), "组合框1"));
  ASSERT_TRUE(PumpUntil([&] { return SendMessageW(projects, CB_GETCOUNT, 0, 0) > 1; }, 20000));
  SendMessageW(projects, CB_SETCURSEL, 1, 0);
  ASSERT_TRUE(DoDefaultActionOf(workspace, ROLE_SYSTEM_PUSHBUTTON, L"取号"));
  HWND list = ControlById(workspace, ControlIdOf(MainLayout(), "超级列表框_模式"));
  ASSERT_TRUE(PumpUntil([&] { return !RemoteListCell(list, 0, 4).empty(); }, 30000));
  const std::wstring number = RemoteListCell(list, 0, 3);
  ASSERT_TRUE(PumpUntil([&] { return !announced.empty(); }, 5000)) << "no name change was announced";
  UnhookWinEvent(hook);
  const std::wstring& heard = announced.back().second;
  EXPECT_EQ(announced.back().first, ControlById(workspace, ControlIdOf(MainLayout(), "编辑框_提示")));
  EXPECT_EQ(heard.rfind(number + L" 收到验证码 ", 0), 0u) << FromWideText(heard, CP_UTF8);
  const std::wstring code = heard.substr(heard.rfind(L' ') + 1);
  EXPECT_NE(RemoteListCell(list, 0, 4).find(code), std::wstring::npos) << "the announced code is the row's";

  const std::wstring row = L"类型 接收短信，ID 12，进度 动作任务完成，号码 " + number + L"，验证码 " +
                           RemoteListCell(list, 0, 4);
  const Expected tree[] = {
      {0, ROLE_SYSTEM_CLIENT, nullptr, kFocusable},
      {1, ROLE_SYSTEM_LINK, L"访问官方网页", kFocusable | STATE_SYSTEM_LINKED},
      {1, ROLE_SYSTEM_STATICTEXT, L"项目列表", 0},
      {1, ROLE_SYSTEM_COMBOBOX, L"项目列表", kFocusable},
      {1, ROLE_SYSTEM_STATICTEXT, L"搜索项目", 0},
      {1, ROLE_SYSTEM_TEXT, L"搜索项目", kFocusable},
      {1, ROLE_SYSTEM_PUSHBUTTON, L"搜索项目", kFocusable},
      {1, ROLE_SYSTEM_STATICTEXT, L"指定号码", 0},
      {1, ROLE_SYSTEM_TEXT, L"指定号码", kFocusable},
      {1, ROLE_SYSTEM_STATICTEXT, L"服务运营商", 0},
      {1, ROLE_SYSTEM_COMBOBOX, L"服务运营商", kFocusable},
      {1, ROLE_SYSTEM_STATICTEXT, L"指定卡商", 0},
      {1, ROLE_SYSTEM_COMBOBOX, L"指定卡商", kFocusable},
      {1, ROLE_SYSTEM_STATICTEXT, L"归属地", 0},
      {1, ROLE_SYSTEM_COMBOBOX, L"归属地", kFocusable},
      {1, ROLE_SYSTEM_TEXT, L"归属地关键字", kFocusable},
      {1, ROLE_SYSTEM_PUSHBUTTON, L"搜索归属地", kFocusable},
      {1, ROLE_SYSTEM_STATICTEXT, nullptr, 0},  // the history's summary line
      {1, ROLE_SYSTEM_LINK, L"号码历史", kFocusable | STATE_SYSTEM_LINKED},
      {1, ROLE_SYSTEM_PUSHBUTTON, L"取号", kFocusable | STATE_SYSTEM_DEFAULT},
      {1, ROLE_SYSTEM_STATICTEXT, L"取号数", 0},
      {1, ROLE_SYSTEM_TEXT, L"取号数", kFocusable},
      {1, ROLE_SYSTEM_CHECKBUTTON, L"自动复制", kFocusable},
      {1, ROLE_SYSTEM_STATICTEXT, L"自动复制", 0},
      {1, ROLE_SYSTEM_PUSHBUTTON, L"释放所有号码", kFocusable},
      {1, ROLE_SYSTEM_PUSHBUTTON, L"查询帐号余额", kFocusable},
      {1, ROLE_SYSTEM_PUSHBUTTON, L"退出自动登录", kFocusable},
      {1, ROLE_SYSTEM_LIST, L"号码列表", kFocusable},
      {2, ROLE_SYSTEM_LISTITEM, row.c_str(), kFocusable},
      {1, ROLE_SYSTEM_STATICTEXT, heard.c_str(), STATE_SYSTEM_READONLY},
      {1, ROLE_SYSTEM_PUSHBUTTON, L"最小化", 0},
      {1, ROLE_SYSTEM_PUSHBUTTON, L"关闭", 0},
  };
  ExpectTree(workspace, tree);
  EXPECT_TRUE(SaveWindowScreenshot(workspace, L"readers_workspace"));

  // The caption's buttons work for a reader too.
  ASSERT_TRUE(DoDefaultActionOf(workspace, ROLE_SYSTEM_PUSHBUTTON, L"最小化"));
  EXPECT_TRUE(PumpUntil([&] { return IsIconic(workspace) || !IsWindowVisible(workspace); }, 5000));
}

}  // namespace
}  // namespace norvak::test
