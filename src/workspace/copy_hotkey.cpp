#include "workspace/copy_hotkey.h"

#include <cctype>
#include <vector>

namespace norvak {

namespace {

constexpr unsigned kFirstFunctionKey = 0x70;  // VK_F1
constexpr unsigned kFunctionKeys = 24;

struct ModifierName {
  unsigned bit;
  std::string_view name;
};
constexpr ModifierName kModifierNames[] = {
    {kHotkeyControl, "Ctrl"}, {kHotkeyAlt, "Alt"}, {kHotkeyShift, "Shift"}, {kHotkeyWin, "Win"}};

std::string Lower(std::string_view text) {
  std::string lower;
  for (char c : text) {
    if (c != ' ' && c != '\t') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

std::optional<unsigned> KeyNamed(const std::string& name) {
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    return static_cast<unsigned>(std::toupper(static_cast<unsigned char>(name[0])));
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    unsigned number = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
      number = number * 10 + static_cast<unsigned>(name[i] - '0');
    }
    if (number >= 1 && number <= kFunctionKeys) return kFirstFunctionKey + number - 1;
  }
  return std::nullopt;
}

}  // namespace

std::string HotkeyText(Hotkey hotkey) {
  if (hotkey.key == 0) return std::string(kNoHotkeyText);
  std::string text;
  for (const ModifierName& modifier : kModifierNames) {
    if (hotkey.modifiers & modifier.bit) text += std::string(modifier.name) + "+";
  }
  if (hotkey.key >= kFirstFunctionKey && hotkey.key < kFirstFunctionKey + kFunctionKeys) {
    return text + "F" + std::to_string(hotkey.key - kFirstFunctionKey + 1);
  }
  return text + static_cast<char>(hotkey.key);
}

std::optional<Hotkey> ParseHotkey(std::string_view text) {
  if (text == kNoHotkeyText) return Hotkey{};
  std::vector<std::string> parts;
  std::string part;
  for (char c : Lower(text) + "+") {
    if (c != '+') {
      part += c;
      continue;
    }
    if (part.empty()) return std::nullopt;
    parts.push_back(part);
    part.clear();
  }
  if (parts.size() < 2) return std::nullopt;
  Hotkey hotkey;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    unsigned bit = 0;
    if (parts[i] == "ctrl" || parts[i] == "control") bit = kHotkeyControl;
    if (parts[i] == "alt") bit = kHotkeyAlt;
    if (parts[i] == "shift") bit = kHotkeyShift;
    if (parts[i] == "win") bit = kHotkeyWin;
    if (bit == 0 || (hotkey.modifiers & bit)) return std::nullopt;
    hotkey.modifiers |= bit;
  }
  std::optional<unsigned> key = KeyNamed(parts.back());
  if (!key || !(hotkey.modifiers & (kHotkeyControl | kHotkeyAlt | kHotkeyWin))) return std::nullopt;
  hotkey.key = *key;
  return hotkey;
}

Hotkey CopyHotkeyFromSetting(std::string_view text) { return ParseHotkey(text).value_or(kDefaultCopyHotkey); }

}  // namespace norvak
