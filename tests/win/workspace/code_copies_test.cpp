// Codes at hand from anywhere, through the real main window: the global
// shortcut (WM_HOTKEY) and the tray menu copy the newest code with a tip,
// the copy stays out of clipboard history and leaves the clipboard after
// its time unless something else was put there, auto-copy copies a code
// once, and the settings dialog changes the shortcut.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "support/dialog_answer_win.h"
#include "support/screenshot_win.h"
#include "ui/clipboard_win.h"
#include "web/wide_text_win.h"
#include "workspace/copy_hotkey.h"
#include "workspace_fixture.h"

namespace norvak::test {
namespace {

// A shortcut nobody else on the test desktop asks for.
constexpr Hotkey kTestHotkey{kHotkeyControl | kHotkeyAlt | kHotkeyShift, 0x76};  // F7

class CodeCopiesTest : public WorkspaceTest {
 protected:
  void OpenWith(std::string_view hotkey, std::chrono::milliseconds lifetime = std::chrono::milliseconds(60000)) {
    SettingsFile(settingsPath_).Write(kCopyHotkeyKey, hotkey);
    WorkspaceServices services = Services();
    services.copiedCodeLifetime = lifetime;
    window_ = std::make_unique<MainWindow>(std::move(services));
    ASSERT_TRUE(window_->Open());
    ASSERT_TRUE(PumpUntil([&] { return !window_->Text("编辑框6").empty(); }, 10000)) << "no news";
  }

  // Takes a number of the project and lets a code arrive for it.
  void CodeArrives(const std::string& message) {
    Take("123", 1);
    ASSERT_TRUE(simulator_->PushCode(Cell(0, kNumberColumn), message));
    ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; }));
  }

  std::vector<std::string> Tips() const {
    std::vector<std::string> tips;
    for (const auto& call : shell_->CallsOf(NIM_MODIFY)) {
      if (call.flags & NIF_INFO) tips.push_back(call.text);
    }
    return tips;
  }

  void PressShortcut() { SendMessageW(window_->Handle(), WM_HOTKEY, 1, 0); }

  static DWORD PrivateFormatValue(const wchar_t* name) {
    DWORD value = 0xFFFFFFFF;
    const UINT format = RegisterClipboardFormatW(name);
    if (!OpenClipboard(nullptr)) return value;
    if (HANDLE data = GetClipboardData(format)) {
      if (const auto* bytes = static_cast<const DWORD*>(GlobalLock(data))) {
        value = *bytes;
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
    return value;
  }
};

TEST_F(CodeCopiesTest, TheShortcutCopiesTheNewestCodeOutOfClipboardHistoryAndSaysSo) {
  OpenWith(HotkeyText(kTestHotkey));
  EXPECT_TRUE(window_->CopyHotkeyRegistered());
  PressShortcut();
  EXPECT_EQ(Tips(), std::vector<std::string>{std::string(kNoCodeYetTip)});

  CodeArrives("【云盘】订单号 20261213，验证码：AB7K2Q");
  SetClipboardText(window_->Handle(), "what the user had");
  PressShortcut();
  EXPECT_EQ(ClipboardText(window_->Handle()), "AB7K2Q");
  EXPECT_EQ(Tips().back(), "已复制 AB7K2Q");
  for (const wchar_t* format : {L"ExcludeClipboardContentFromMonitorProcessing", L"CanIncludeInClipboardHistory",
                                L"CanUploadToCloudClipboard"}) {
    EXPECT_EQ(PrivateFormatValue(format), 0u) << FromWideText(format, CP_UTF8);
  }

  // The tray menu's item does the same; the newest code is the one copied.
  CodeArrives("您的验证码是 662819");
  window_->RunTrayCommand(kTrayCopyLatestCommand);
  EXPECT_EQ(ClipboardText(window_->Handle()), "662819");
  EXPECT_EQ(Tips().back(), "已复制 662819");
}

TEST_F(CodeCopiesTest, AShortcutAnotherProgramHoldsIsSaidAndTheDialogChangesIt) {
  // Another program holds the shortcut before the window opens.
  HWND other = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_TRUE(RegisterHotKey(other, 1, MOD_CONTROL | MOD_ALT | MOD_SHIFT, kTestHotkey.key));
  OpenWith(HotkeyText(kTestHotkey));
  EXPECT_FALSE(window_->CopyHotkeyRegistered());
  EXPECT_EQ(window_->Text("编辑框_提示"), HotkeyTakenText(kTestHotkey));
  SaveWindowScreenshot(window_->Handle(), L"workspace_hotkey_taken");

  // Choosing it again changes nothing; another one is taken and kept.
  CopySettings taken{kTestHotkey, true};
  EXPECT_FALSE(window_->ApplyCopySettings(taken));
  {
    DialogAnswerer answer(L"#32770", ToWideText(kCopySettingsTitle), [](HWND dialog) {
      SaveWindowScreenshot(dialog, L"workspace_copy_settings");
      SendDlgItemMessageW(dialog, kCopyHotkeyControlId, HKM_SETHOTKEY, MAKEWORD(0x78, HOTKEYF_CONTROL | HOTKEYF_ALT),
                          0);
      SendDlgItemMessageW(dialog, kClearCopiedCodeBoxId, BM_SETCHECK, BST_UNCHECKED, 0);
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    window_->RunTrayCommand(kTraySettingsCommand);
    EXPECT_TRUE(answer.Answered());
  }
  const Hotkey chosen{kHotkeyControl | kHotkeyAlt, 0x78};  // F9
  EXPECT_EQ(window_->CopySettingsInUse().hotkey, chosen);
  EXPECT_FALSE(window_->CopySettingsInUse().clearCopiedCode);
  EXPECT_TRUE(window_->CopyHotkeyRegistered());
  EXPECT_EQ(SettingsFile(settingsPath_).Read(kCopyHotkeyKey), "Ctrl+Alt+F9");
  EXPECT_EQ(SettingsFile(settingsPath_).Read(kClearCopiedCodeKey), "0");
  UnregisterHotKey(other, 1);
  DestroyWindow(other);
}

TEST_F(CodeCopiesTest, ACopiedCodeLeavesTheClipboardAfterItsTimeOnlyWhenStillThere) {
  OpenWith(kNoHotkeyText, std::chrono::milliseconds(300));
  CodeArrives("您的验证码是 483920");
  window_->RunTrayCommand(kTrayCopyLatestCommand);
  EXPECT_EQ(ClipboardText(window_->Handle()), "483920");
  PumpMessagesFor(800);
  EXPECT_EQ(ClipboardText(window_->Handle()), "") << "the code is gone after its time";

  window_->RunTrayCommand(kTrayCopyLatestCommand);
  SetClipboardText(window_->Handle(), "copied by the user since");
  PumpMessagesFor(800);
  EXPECT_EQ(ClipboardText(window_->Handle()), "copied by the user since") << "never what came after it";

  ASSERT_TRUE(window_->ApplyCopySettings(CopySettings{Hotkey{}, false}));
  window_->RunTrayCommand(kTrayCopyLatestCommand);
  PumpMessagesFor(800);
  EXPECT_EQ(ClipboardText(window_->Handle()), "483920") << "kept when the user turned the clearing off";
}

TEST_F(CodeCopiesTest, AutoCopyCopiesACodeOnceAndTheNotificationClickCopiesItAgain) {
  OpenWith(kNoHotkeyText);
  window_->SetChecked("选择框1", true);
  CodeArrives("验证码 5531，订单号 20261214");
  EXPECT_EQ(ClipboardText(window_->Handle()), "5531");

  // The same message again, as the poller delivers a repeat: the user's
  // clipboard stays theirs.
  SetClipboardText(window_->Handle(), "the user's");
  auto* repeat = new PollDelivery{Cell(0, kKeyColumn), {{kCodeColumn, Cell(0, kCodeColumn)}}, false, CodeArrival::Sms};
  SendMessageW(window_->Handle(), kPollAnswerMessage, 0, reinterpret_cast<LPARAM>(repeat));
  EXPECT_EQ(ClipboardText(window_->Handle()), "the user's");

  // A click on the code's notification is the user asking: it copies.
  shell_->foreground = false;
  Take("123", 1);
  ASSERT_TRUE(simulator_->PushCode(Cell(0, kNumberColumn), std::string("验证码 7090")));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; }));
  ASSERT_TRUE(WaitForPassEnd());
  PumpMessagesFor(100);
  SetClipboardText(window_->Handle(), "the user's");
  SendMessageW(window_->Handle(), kTrayIconMessage, 0, NIN_BALLOONUSERCLICK);
  EXPECT_EQ(ClipboardText(window_->Handle()), "7090");
  EXPECT_EQ(PrivateFormatValue(L"CanIncludeInClipboardHistory"), 0u);
}

}  // namespace
}  // namespace norvak::test
