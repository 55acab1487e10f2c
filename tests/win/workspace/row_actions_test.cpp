// The row menu and the account buttons.
#include <windows.h>

#include <commctrl.h>

#include "account/settings_file_win.h"
#include "api/account_endpoints.h"
#include "api/api_context_win.h"
#include "support/dialog_answer_win.h"
#include "support/screenshot_win.h"
#include "support/test_paths_win.h"
#include "ui/clipboard_win.h"
#include "web/wide_text_win.h"
#include "workspace_fixture.h"

namespace norvak::test {
namespace {

TEST_F(WorkspaceTest, RowMenuOffersTheCodeCandidatesAndCopiesThem) {
  OpenWindow();
  Take("123", 1);  // its messages carry a code and an order number
  simulator_->PushCode(Cell(0, kNumberColumn), std::string("验证码 482913，订单号 7 与 20261213 和 12"));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; }));

  window_->NumberList().SelectRow(0);
  RowMenuView menu = window_->PrepareRowMenu(0);
  EXPECT_FALSE(menu.sendSmsShown);
  EXPECT_FALSE(menu.playVoiceShown);
  EXPECT_EQ(menu.candidates, (std::vector<std::string>{"482913", "20261213"}));
  EXPECT_EQ(menu.bestCandidate, 0) << "the code, not the order number, is marked";
  EXPECT_EQ(menu.wholeCode, Cell(0, kCodeColumn));

  window_->RunRowCommand(kCopyCandidate1Command);
  EXPECT_EQ(ClipboardText(window_->Handle()), "482913");
  window_->RunRowCommand(kCopyWholeCodeCommand);
  EXPECT_EQ(ClipboardText(window_->Handle()), Cell(0, kCodeColumn));
  window_->RunRowCommand(kCopyNumberCommand);
  EXPECT_EQ(ClipboardText(window_->Handle()), Cell(0, kNumberColumn));

  // A code of letters and digits is offered and starred beside the digits.
  Take("123", 1);
  simulator_->PushCode(Cell(0, kNumberColumn), std::string("【云盘】订单号 20261213，验证码：AB7K2Q"));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; }));
  window_->NumberList().SelectRow(0);
  RowMenuView letters = window_->PrepareRowMenu(0);
  EXPECT_EQ(letters.candidates, (std::vector<std::string>{"20261213", "AB7K2Q"}));
  EXPECT_EQ(letters.bestCandidate, 1);
  window_->RunRowCommand(kCopyCandidate1Command + 1);
  EXPECT_EQ(ClipboardText(window_->Handle()), "AB7K2Q");

  // The real menu, opened by a right click on the selected row.
  DialogAnswerer closer(L"#32768", L"", [this](HWND) {
    SaveWindowScreenshot(window_->Handle(), L"workspace_row_menu");
    PostMessageW(window_->Handle(), WM_CANCELMODE, 0, 0);
  });
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = window_->NumberList().Handle();
  click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(click.hdr.hwndFrom));
  click.hdr.code = NM_RCLICK;
  click.iItem = 0;
  SendMessageW(window_->Handle(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
  EXPECT_TRUE(closer.Answered()) << "no menu appeared";
}

// A key as the user presses it on the focused list, with Ctrl or Shift held.
void PressOnList(HWND list, UINT message, WPARAM key, std::initializer_list<int> held = {}) {
  BYTE keys[256]{};
  GetKeyboardState(keys);
  for (int modifier : held) keys[modifier] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(list, message, key, 0);
  for (int modifier : held) keys[modifier] = 0;
  SetKeyboardState(keys);
}

TEST_F(WorkspaceTest, TheSelectedRowAnswersTheKeysOfAWindowsList) {
  OpenWindow();
  Take("123", 1);
  simulator_->PushCode(Cell(0, kNumberColumn), std::string("验证码 482913，订单号 7 与 20261213 和 12"));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; }));
  HWND list = window_->NumberList().Handle();
  SetFocus(list);
  window_->NumberList().SelectRow(0);

  PressOnList(list, WM_KEYDOWN, 'C', {VK_CONTROL});
  EXPECT_EQ(ClipboardText(window_->Handle()), "482913") << "the starred candidate";
  // Enter belongs to the list, not to a default button of the window.
  MSG enter{list, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  EXPECT_TRUE(SendMessageW(list, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS);

  // The menu key, Shift+F10 and the system's keyboard menu request each
  // open the row menu once.
  struct Key {
    UINT message;
    WPARAM key;
    std::initializer_list<int> held;
  };
  for (const Key& key : {Key{WM_KEYDOWN, VK_APPS, {}}, Key{WM_SYSKEYDOWN, VK_F10, {VK_SHIFT}}}) {
    DialogAnswerer closer(L"#32768", L"", [this](HWND) { PostMessageW(window_->Handle(), WM_CANCELMODE, 0, 0); });
    PressOnList(list, key.message, key.key, key.held);
    EXPECT_TRUE(closer.Answered()) << "no menu for key " << key.key;
  }
  // The last menu gone first: the next answerer must not take it for its own.
  ASSERT_TRUE(PumpUntil([] {
    HWND menu = FindWindowW(L"#32768", nullptr);
    return !menu || !IsWindowVisible(menu);
  }, 5000));
  {
    DialogAnswerer closer(L"#32768", L"", [this](HWND) {
      SaveWindowScreenshot(window_->Handle(), L"workspace_row_menu_by_keyboard");
      PostMessageW(window_->Handle(), WM_CANCELMODE, 0, 0);
    });
    SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), -1);
    EXPECT_TRUE(closer.Answered());
  }

  // A row without a code: nothing is copied, and the status line says why.
  Take("123", 1);
  ASSERT_EQ(Rows(), 2);
  window_->NumberList().SelectRow(0);
  PressOnList(list, WM_KEYDOWN, 'C', {VK_CONTROL});
  EXPECT_EQ(ClipboardText(window_->Handle()), "482913");
  EXPECT_EQ(window_->Text("编辑框_提示"), kNoCodeToCopyStatus);

  // Delete releases the row as the menu's release does.
  const std::string waiting = Cell(0, kNumberColumn);
  ASSERT_TRUE(PumpUntil([&] { return !window_->PollBusy(); }, 10000));
  simulator_->ClearLog();
  PressOnList(list, WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(CellOf(waiting, kNumberColumn), "");
  auto releases = RequestsTo("ReleaseMobile");
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_NE(releases[0].target.find("&Mobile=" + waiting), std::string::npos);
}

struct TipSearch {
  HWND list;
  std::wstring text;
  bool found = false;
};

BOOL CALLBACK ReadTipOfList(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<TipSearch*>(context);
  wchar_t className[64]{};
  GetClassNameW(window, className, 64);
  if (lstrcmpiW(className, TOOLTIPS_CLASSW) != 0) return TRUE;
  wchar_t text[512]{};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = search.list;
  tool.uId = reinterpret_cast<UINT_PTR>(search.list);
  if (!SendMessageW(window, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return TRUE;
  tool.lpszText = text;
  SendMessageW(window, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
  search.text = text;
  search.found = true;
  return FALSE;
}

// The tooltip this thread keeps for the list, and what it would show now.
std::string CellTipText(HWND list) {
  TipSearch search{list, {}};
  EnumThreadWindows(GetCurrentThreadId(), ReadTipOfList, reinterpret_cast<LPARAM>(&search));
  return search.found ? FromWideText(search.text, CP_UTF8) : "(no tip)";
}

TEST_F(WorkspaceTest, ACellCutOffByItsColumnShowsItsWholeTextAsATip) {
  OpenWindow();
  Take("123", 1);
  simulator_->PushCode(Cell(0, kNumberColumn), std::string("验证码 482913，订单号 7 与 20261213 和 12，请勿告诉他人"));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; }));
  HWND list = window_->NumberList().Handle();
  auto pointAt = [&](int column) {
    RECT cell{};
    cell.top = column;
    cell.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&cell));
    SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 8, (cell.top + cell.bottom) / 2));
    return CellTipText(list);
  };
  EXPECT_EQ(pointAt(kCodeColumn), Cell(0, kCodeColumn)) << "cut off: shown whole";
  EXPECT_EQ(pointAt(kNumberColumn), "") << "the number fits its column";
  EXPECT_EQ(pointAt(kCodeColumn), Cell(0, kCodeColumn));
}

TEST_F(WorkspaceTest, ReleasingAFinishedRowSendsNoRequest) {
  OpenWindow();
  Take("12", 2);
  simulator_->PushCode(Cell(0, kNumberColumn));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; }));
  ASSERT_TRUE(PumpUntil([&] { return !window_->PollBusy(); }, 10000));
  simulator_->ClearLog();
  window_->NumberList().SelectRow(0);
  window_->RunRowCommand(kReleaseCommand);
  EXPECT_EQ(Rows(), 1);
  EXPECT_TRUE(RequestsTo("ReleaseMobile").empty());

  const std::string number = Cell(0, kNumberColumn);
  window_->NumberList().SelectRow(0);
  window_->RunRowCommand(kReleaseCommand);
  EXPECT_EQ(Rows(), 0);
  auto releases = RequestsTo("ReleaseMobile");
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_NE(releases[0].target.find("&Mobile=" + number), std::string::npos);
  EXPECT_TRUE(window_->IsShown("编辑框6")) << "the news comes back";
}

TEST_F(WorkspaceTest, ReleaseAllEmptiesTheListEvenWhenThePlatformIsDown) {
  OpenWindow();
  Take("12", 3);
  simulator_->SetFault("close", 100, "ReleaseMobile");
  Click("按钮6");
  simulator_->ClearFaults();
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(window_->Text("编辑框_提示"), "释放号码:");
  EXPECT_TRUE(window_->IsShown("编辑框6"));
}

TEST_F(WorkspaceTest, ContinueUseRefusesFinishedRowsAndUnknownProjects) {
  OpenWindow();
  Take("12", 1);
  window_->NumberList().SelectRow(0);
  {
    DialogAnswerer answer(L"#32770", L"继续使用", EnterText(L"abc"));
    window_->RunRowCommand(kContinueCommand);
  }
  EXPECT_EQ(Cell(0, kContinueColumn), "");
  {
    DialogAnswerer ask(L"#32770", L"继续使用", EnterText(L"9999"));
    DialogAnswerer refusal(L"#32770", L"提示", PressOk(), 20000);
    window_->RunRowCommand(kContinueCommand);
    EXPECT_TRUE(refusal.Answered());
    EXPECT_EQ(refusal.SeenText(), L"无此项目");
  }
  EXPECT_EQ(Cell(0, kContinueColumn), "");

  simulator_->PushCode(Cell(0, kNumberColumn));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; }));
  DialogAnswerer finished(L"#32770", L"提示", PressOk());
  window_->RunRowCommand(kContinueCommand);
  EXPECT_EQ(finished.SeenText(), L"此号码动作任务完成,不能再继续使用");
}

TEST_F(WorkspaceTest, BalanceShowsTheMoney) {
  OpenWindow();
  MyinfoAnswer expected;
  ApiContext api = MakeWinApiContext(SimulatorOrigin());
  ASSERT_TRUE(GetMyinfo(api, ApiAccount{"tester", "secret1"}, expected));
  Click("按钮7");
  EXPECT_EQ(window_->Text("编辑框_提示"), "您的余额:" + expected.money + "元");
}

TEST_F(WorkspaceTest, LeavingAutomaticLoginWritesTheKeyAndEndsTheProgram) {
  OpenWindow();
  Click("按钮1");
  EXPECT_EQ(programEnds_, 1);
  EXPECT_EQ(SettingsFile(settingsPath_).Read(kAutoLoginKey), "假");
}

}  // namespace
}  // namespace norvak::test
