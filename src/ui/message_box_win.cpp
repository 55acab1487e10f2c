#include "ui/message_box_win.h"

#include <string>
#include <vector>

#include "diagnostics/client_log.h"
#include "web/wide_text_win.h"

namespace norvak {
namespace {

using ButtonNames = std::vector<std::pair<int, std::wstring>>;

// The captions for the box this thread is about to create; the system
// makes its buttons itself, so they are renamed when the box activates.
thread_local const ButtonNames* pendingNames = nullptr;
thread_local HHOOK renameHook = nullptr;

LRESULT CALLBACK RenameButtons(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && pendingNames) {
    HWND box = reinterpret_cast<HWND>(wParam);
    for (const auto& [id, caption] : *pendingNames) SetDlgItemTextW(box, id, caption.c_str());
    pendingNames = nullptr;
  }
  return CallNextHookEx(renameHook, code, wParam, lParam);
}

void LogShown(std::string_view text, std::string_view title) {
  LogEvent("message box", std::string(title) + ": " + std::string(text));
}

}  // namespace

int ShowMessageBox(HWND owner, std::string_view text, std::string_view title, UINT flags) {
  LogShown(text, title);
  return MessageBoxW(owner, ToWideText(text).c_str(), ToWideText(title).c_str(), flags);
}

int ShowMessageBoxNamingButtons(HWND owner, std::string_view text, std::string_view title, UINT flags,
                                std::initializer_list<std::pair<int, std::string_view>> buttonNames) {
  LogShown(text, title);
  ButtonNames names;
  for (const auto& [id, caption] : buttonNames) names.emplace_back(id, ToWideText(caption));
  pendingNames = &names;
  renameHook = SetWindowsHookExW(WH_CBT, RenameButtons, nullptr, GetCurrentThreadId());
  const int pressed = MessageBoxW(owner, ToWideText(text).c_str(), ToWideText(title).c_str(), flags);
  if (renameHook) UnhookWindowsHookEx(renameHook);
  renameHook = nullptr;
  pendingNames = nullptr;
  return pressed;
}

}  // namespace norvak
