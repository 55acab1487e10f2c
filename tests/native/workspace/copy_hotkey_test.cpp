#include "workspace/copy_hotkey.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(CopyHotkeyTest, TextsAndShortcutsGoBothWays) {
  struct Case {
    const char* text;
    std::optional<Hotkey> hotkey;
    const char* written;  // what the settings file gets back
  } cases[] = {
      {"Ctrl+Alt+C", Hotkey{kHotkeyControl | kHotkeyAlt, 'C'}, "Ctrl+Alt+C"},
      {"alt + ctrl + c", Hotkey{kHotkeyControl | kHotkeyAlt, 'C'}, "Ctrl+Alt+C"},
      {"Control+Shift+F9", Hotkey{kHotkeyControl | kHotkeyShift, 0x78}, "Ctrl+Shift+F9"},
      {"Win+7", Hotkey{kHotkeyWin, '7'}, "Win+7"},
      {"Alt+F24", Hotkey{kHotkeyAlt, 0x87}, "Alt+F24"},
      {"无", Hotkey{}, "无"},
      // a key taken from typing, or no key at all
      {"Shift+C", std::nullopt, ""},
      {"C", std::nullopt, ""},
      {"Ctrl+Alt", std::nullopt, ""},
      {"Ctrl++C", std::nullopt, ""},
      {"Ctrl+Ctrl+C", std::nullopt, ""},
      {"Ctrl+F25", std::nullopt, ""},
      {"Ctrl+Enter", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseHotkey(c.text), c.hotkey) << c.text;
    if (c.hotkey) {
      EXPECT_EQ(HotkeyText(*c.hotkey), c.written);
    }
  }
  EXPECT_EQ(CopyHotkeyFromSetting(""), kDefaultCopyHotkey);
  EXPECT_EQ(CopyHotkeyFromSetting("Shift+C"), kDefaultCopyHotkey);
  EXPECT_EQ(CopyHotkeyFromSetting("无"), Hotkey{});
}

}  // namespace
}  // namespace norvak
