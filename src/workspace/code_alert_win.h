#pragma once
// Tells the user about codes that arrived while the main window was not in
// front: the taskbar button flashes and the notification-area icon shows one
// notification per polling pass.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/shell_attention_win.h"
#include "ui/tray_icon_win.h"
#include "workspace/arrival_notice.h"

namespace norvak {

// What a click on the icon or its notification asks of the window.
struct TrayClick {
  bool bringToFront = false;
  bool openMenu = false;  // a right click on the icon: its menu
  std::optional<ArrivalNotice> notice;  // set for a click on the notification
};

class CodeAlert {
 public:
  CodeAlert() = default;
  // Adds the icon with the caption as its tip; the shell's events arrive
  // at the window as `callbackMessage`.
  CodeAlert(std::shared_ptr<ShellAttention> shell, HWND window, UINT callbackMessage, HICON icon,
            std::string_view caption);

  void Arrived(ArrivedCode arrival);
  // One notice for everything that arrived in the pass, unless the user
  // already looks at the window.
  void PassEnded();
  TrayClick OnShellEvent(LPARAM event);
  // A short word by the tray; a click on it copies nothing.
  void Tip(std::string_view text);
  // The shell broadcasts this message when the taskbar is created anew
  // (after its process restarted): icons must be added again.
  static UINT TaskbarCreatedMessage();
  void AddIconAgain();
  void Remove();

 private:
  std::shared_ptr<ShellAttention> shell_;
  HWND window_ = nullptr;
  TrayIcon icon_;
  std::vector<ArrivedCode> pending_;
  std::optional<ArrivalNotice> shown_;
};

}  // namespace norvak
