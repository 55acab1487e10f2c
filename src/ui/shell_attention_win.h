#pragma once
// The shell calls that draw the user's eye to a window: its notification-area
// icon, the flashing taskbar button, and whether the user looks at it now.
// An interface, so tests can record what the user would have seen.
#include <windows.h>
#include <shellapi.h>

#include <memory>

namespace norvak {

class ShellAttention {
 public:
  virtual ~ShellAttention() = default;
  // Shell_NotifyIconW.
  virtual bool NotifyIcon(DWORD message, NOTIFYICONDATAW& data) = 0;
  // Flashes the taskbar button until the window is activated.
  virtual void Flash(HWND window) = 0;
  // The window (or a dialog or menu it owns) is in front and not minimized.
  virtual bool IsForeground(HWND window) = 0;
};

std::shared_ptr<ShellAttention> SystemShellAttention();

}  // namespace norvak
