/*
 * Implements the attention interface with the real Windows calls. The object has no state, so each
 * SystemShellAttention call can hand out a new one.
 */
#include "ui/shell_attention_win.h"

namespace norvak {

namespace {

class SystemShell final : public ShellAttention {
 public:
  bool NotifyIcon(DWORD message, NOTIFYICONDATAW& data) override { return Shell_NotifyIconW(message, &data) != FALSE; }

  void Flash(HWND window) override {
    FLASHWINFO flash{};
    flash.cbSize = sizeof flash;
    flash.hwnd = window;
    flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
    FlashWindowEx(&flash);
  }

  bool IsForeground(HWND window) override {
    HWND foreground = GetForegroundWindow();
    if (!foreground || IsIconic(window)) return false;
    // GA_ROOTOWNER climbs the chain of parents and owners, so a dialog in front counts for the
    // window that owns it.
    return foreground == window || GetAncestor(foreground, GA_ROOTOWNER) == window;
  }
};

}  // namespace

std::shared_ptr<ShellAttention> SystemShellAttention() { return std::make_shared<SystemShell>(); }

}  // namespace norvak
