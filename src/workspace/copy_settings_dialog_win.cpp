#include "workspace/copy_settings_dialog_win.h"

#include <commctrl.h>

#include "ui/dialog_template_win.h"
#include "ui/message_box_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

constexpr int kHotkeyLabelId = 203;
constexpr int kHotkeyHintId = 204;

// The hotkey control knows Shift, Ctrl and Alt; the Win key it cannot show.
WORD ControlHotkey(Hotkey hotkey) {
  BYTE flags = 0;
  if (hotkey.modifiers & kHotkeyShift) flags |= HOTKEYF_SHIFT;
  if (hotkey.modifiers & kHotkeyControl) flags |= HOTKEYF_CONTROL;
  if (hotkey.modifiers & kHotkeyAlt) flags |= HOTKEYF_ALT;
  return MAKEWORD(static_cast<BYTE>(hotkey.key), flags);
}

Hotkey HotkeyOfControl(LRESULT value) {
  const BYTE key = LOBYTE(LOWORD(value));
  const BYTE flags = HIBYTE(LOWORD(value));
  Hotkey hotkey;
  if (key == 0) return hotkey;
  hotkey.key = key;
  if (flags & HOTKEYF_SHIFT) hotkey.modifiers |= kHotkeyShift;
  if (flags & HOTKEYF_CONTROL) hotkey.modifiers |= kHotkeyControl;
  if (flags & HOTKEYF_ALT) hotkey.modifiers |= kHotkeyAlt;
  return hotkey;
}

struct DialogState {
  CopySettings settings;
};

bool Confirm(HWND dialog, DialogState& state) {
  const Hotkey chosen = HotkeyOfControl(SendDlgItemMessageW(dialog, kCopyHotkeyControlId, HKM_GETHOTKEY, 0, 0));
  // Only what the settings file can keep and the system can register.
  if (chosen.key != 0 && !ParseHotkey(HotkeyText(chosen))) {
    ShowMessageBox(dialog, "请使用 Ctrl 或 Alt 加一个字母、数字或 F1-F24 键作为快捷键", kCopySettingsTitle,
                   MB_ICONWARNING | MB_OK);
    return false;
  }
  state.settings.hotkey = chosen;
  state.settings.clearCopiedCode = IsDlgButtonChecked(dialog, kClearCopiedCodeBoxId) == BST_CHECKED;
  return true;
}

INT_PTR CALLBACK CopySettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const auto* state = reinterpret_cast<DialogState*>(lParam);
      HWND hotkey = GetDlgItem(dialog, kCopyHotkeyControlId);
      // A letter alone, or with Shift alone, would be taken from typing.
      SendMessageW(hotkey, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_ALT, 0));
      SendMessageW(hotkey, HKM_SETHOTKEY, ControlHotkey(state->settings.hotkey), 0);
      CheckDlgButton(dialog, kClearCopiedCodeBoxId, state->settings.clearCopiedCode ? BST_CHECKED : BST_UNCHECKED);
      SetFocus(hotkey);
      return FALSE;  // focus set here
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
        if (Confirm(dialog, *state)) EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    default: break;
  }
  return FALSE;
}

}  // namespace

std::optional<CopySettings> AskCopySettings(HWND owner, const CopySettings& current) {
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_HOTKEY_CLASS};
  InitCommonControlsEx(&classes);
  DialogTemplate layout;
  layout.Begin(ToWideText(kCopySettingsTitle), 232, 96, 6);
  layout.Item(kHotkeyLabelId, kStaticAtom, SS_LEFT, 8, 10, 96, 10, L"复制最新验证码的快捷键:");
  layout.Item(kCopyHotkeyControlId, HOTKEY_CLASSW, WS_BORDER | WS_TABSTOP, 108, 8, 116, 13, L"");
  layout.Item(kHotkeyHintId, kStaticAtom, SS_LEFT, 8, 26, 216, 10, L"在任何程序中按下即复制最新收到的验证码;清空则不用快捷键");
  layout.Item(kClearCopiedCodeBoxId, kButtonAtom, BS_AUTOCHECKBOX | WS_TABSTOP, 8, 44, 216, 12,
              L"复制的验证码60秒后从剪贴板清除(剪贴板未被改动时)");
  layout.Item(IDOK, kButtonAtom, BS_DEFPUSHBUTTON | WS_TABSTOP, 116, 74, 50, 14, L"确定");
  layout.Item(IDCANCEL, kButtonAtom, BS_PUSHBUTTON | WS_TABSTOP, 174, 74, 50, 14, L"取消");
  DialogState state{current};
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.Get(), owner, CopySettingsProc,
                                                 reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return std::nullopt;
  return state.settings;
}

}  // namespace norvak
