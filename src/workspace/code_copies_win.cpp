// Codes at hand from anywhere: the global shortcut and the tray menu copy
// the newest one, auto-copy copies each once, and a copied code leaves the
// clipboard after a minute unless something else was put there meanwhile.
#include "workspace/main_window_win.h"

#include "account/settings_file_win.h"
#include "ui/clipboard_win.h"
#include "ui/message_box_win.h"
#include "workspace/code_guess.h"

namespace norvak {

namespace {

constexpr UINT_PTR kCopiedCodeTimer = 7;
constexpr int kCopyHotkeyId = 1;

UINT SystemModifiers(Hotkey hotkey) {
  UINT modifiers = 0;
  if (hotkey.modifiers & kHotkeyControl) modifiers |= MOD_CONTROL;
  if (hotkey.modifiers & kHotkeyAlt) modifiers |= MOD_ALT;
  if (hotkey.modifiers & kHotkeyShift) modifiers |= MOD_SHIFT;
  if (hotkey.modifiers & kHotkeyWin) modifiers |= MOD_WIN;
  return modifiers;
}

}  // namespace

std::string CopiedTip(std::string_view code) { return "已复制 " + std::string(code); }

std::string HotkeyTakenText(Hotkey hotkey) {
  return "复制验证码的快捷键 " + HotkeyText(hotkey) + " 已被其他程序占用,未能启用;可在托盘图标菜单的“" +
         std::string(kCopySettingsTitle) + "”中更换";
}

void MainWindow::SetUpCopying() {
  copySettings_.hotkey = CopyHotkeyFromSetting(services_.settings.Read(kCopyHotkeyKey));
  copySettings_.clearCopiedCode = services_.settings.Read(kClearCopiedCodeKey) != "0";
  // Without a shortcut the client goes on; the user learns why.
  if (!RegisterCopyHotkey(copySettings_.hotkey)) ShowStatus(HotkeyTakenText(copySettings_.hotkey));
}

bool MainWindow::RegisterCopyHotkey(Hotkey hotkey) {
  if (hotkeyRegistered_) UnregisterHotKey(Handle(), kCopyHotkeyId);
  hotkeyRegistered_ = false;
  if (hotkey.key == 0) return true;
  // Held down, the keys would copy again and again.
  hotkeyRegistered_ = RegisterHotKey(Handle(), kCopyHotkeyId, SystemModifiers(hotkey) | MOD_NOREPEAT, hotkey.key) ||
                      RegisterHotKey(Handle(), kCopyHotkeyId, SystemModifiers(hotkey), hotkey.key);
  return hotkeyRegistered_;
}

bool MainWindow::ApplyCopySettings(const CopySettings& settings) {
  // The same shortcut is asked for again when it was taken at the start.
  const bool registered = settings.hotkey == copySettings_.hotkey && (hotkeyRegistered_ || settings.hotkey.key == 0);
  if (!registered && !RegisterCopyHotkey(settings.hotkey)) {
    RegisterCopyHotkey(copySettings_.hotkey);
    return false;
  }
  copySettings_ = settings;
  services_.settings.Write(kCopyHotkeyKey, HotkeyText(settings.hotkey));
  services_.settings.Write(kClearCopiedCodeKey, settings.clearCopiedCode ? "1" : "0");
  if (!settings.clearCopiedCode) {
    StopTimer(kCopiedCodeTimer);
    copiedSequence_ = 0;
  }
  return true;
}

void MainWindow::OpenCopySettings() {
  CopySettings shown = copySettings_;
  while (std::optional<CopySettings> chosen = AskCopySettings(Handle(), shown)) {
    if (ApplyCopySettings(*chosen)) return;
    ShowMessageBox(Handle(), HotkeyTakenText(chosen->hotkey), kCopySettingsTitle, MB_ICONWARNING | MB_OK);
    shown = *chosen;
  }
}

bool MainWindow::CopyCode(const std::string& rowKey, std::string_view code) {
  const DWORD sequence = SetPrivateClipboardText(Handle(), code);
  if (sequence == 0) {
    ShowStatus(kClipboardBusyStatus);
    return false;
  }
  if (!rowKey.empty()) copiedCodes_[rowKey] = std::string(code);
  StopTimer(kCopiedCodeTimer);
  copiedSequence_ = 0;
  if (!copySettings_.clearCopiedCode) return true;
  copiedSequence_ = sequence;
  StartTimer(kCopiedCodeTimer, static_cast<UINT>(services_.copiedCodeLifetime.count()), [this] {
    StopTimer(kCopiedCodeTimer);
    ClearCopiedCodeNow();
  });
  return true;
}

// Only the copy itself goes: whatever the user copied since stays.
void MainWindow::ClearCopiedCodeNow() {
  if (copiedSequence_ != 0) ClearClipboardIfUnchanged(Handle(), copiedSequence_);
  copiedSequence_ = 0;
}

void MainWindow::CopyLatestCode() {
  if (!latestCode_) {
    codeAlert_.Tip(kNoCodeYetTip);
    return;
  }
  if (CopyCode(latestCode_->rowKey, latestCode_->code)) codeAlert_.Tip(CopiedTip(latestCode_->code));
}

void MainWindow::NoteCodeForCopying(const std::string& rowKey, const NumberRow& after) {
  const std::string& text = after[kCodeColumn];
  if (text.empty()) return;
  const std::string code = BestCodeGuess(text).value_or(text);
  latestCode_ = LatestCode{rowKey, code};
  // A repeated message must not take the clipboard back from the user.
  if (!IsChecked("选择框1")) return;
  auto copied = copiedCodes_.find(rowKey);
  if (copied != copiedCodes_.end() && copied->second == code) return;
  CopyCode(rowKey, code);
}

}  // namespace norvak
