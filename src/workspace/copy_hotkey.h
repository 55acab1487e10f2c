#pragma once
// The global shortcut that copies the newest code from any program, as the
// settings file keeps it ("Ctrl+Alt+C"), and the other settings of copying.
#include <optional>
#include <string>
#include <string_view>

namespace norvak {

enum HotkeyModifier : unsigned {
  kHotkeyControl = 1,
  kHotkeyAlt = 2,
  kHotkeyShift = 4,
  kHotkeyWin = 8,
};

struct Hotkey {
  unsigned modifiers = 0;  // HotkeyModifier bits
  unsigned key = 0;        // a virtual key: 'A'-'Z', '0'-'9', F1-F24 (0x70-0x87); 0: no shortcut
  bool operator==(const Hotkey&) const = default;
};

inline constexpr Hotkey kDefaultCopyHotkey{kHotkeyControl | kHotkeyAlt, 'C'};

// Settings keys: the shortcut ("无" when the user wants none), and whether a
// copied code is cleared from the clipboard after a minute ("0" off).
inline constexpr std::string_view kCopyHotkeyKey = "CopyCodeHotkey";
inline constexpr std::string_view kClearCopiedCodeKey = "ClearCopiedCode";
inline constexpr std::string_view kNoHotkeyText = "无";

// "Ctrl+Alt+C", "Ctrl+Shift+F9"; kNoHotkeyText for no shortcut.
std::string HotkeyText(Hotkey hotkey);

// The shortcut a text names (any case, "Control" for "Ctrl", spaces
// aside); no shortcut for kNoHotkeyText. Empty for anything else, and for a
// shortcut that would take a key from typing: Ctrl, Alt or Win must be held.
std::optional<Hotkey> ParseHotkey(std::string_view text);

// The shortcut the settings name, the default when they name none or one
// that cannot be.
Hotkey CopyHotkeyFromSetting(std::string_view text);

}  // namespace norvak
