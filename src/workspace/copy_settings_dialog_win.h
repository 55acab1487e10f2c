#pragma once
// The small dialog that changes how codes are copied: the shortcut that
// copies the newest code from any program, and whether a copied code leaves
// the clipboard after a minute.
#include <windows.h>

#include <optional>
#include <string_view>

#include "workspace/copy_hotkey.h"

namespace norvak {

struct CopySettings {
  Hotkey hotkey = kDefaultCopyHotkey;
  bool clearCopiedCode = true;
};

// Modal; what the user confirmed, empty when cancelled.
std::optional<CopySettings> AskCopySettings(HWND owner, const CopySettings& current);

inline constexpr std::string_view kCopySettingsTitle = "复制设置";
// Control numbers inside the dialog, for tests that answer it.
inline constexpr int kCopyHotkeyControlId = 201;
inline constexpr int kClearCopiedCodeBoxId = 202;

}  // namespace norvak
