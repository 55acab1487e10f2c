#pragma once
// A window's icon in the notification area, removed on every path: when the
// owner removes it, when the object goes, and (by the owner) when the window goes.
#include <memory>
#include <string>
#include <string_view>

#include "ui/shell_attention_win.h"

namespace norvak {

class TrayIcon {
 public:
  TrayIcon() = default;
  // Adds the icon; clicks on it and on its notifications arrive at the window
  // as `callbackMessage` with the mouse or notification event in lParam.
  TrayIcon(std::shared_ptr<ShellAttention> shell, HWND window, UINT callbackMessage, HICON icon,
           std::string_view tip);
  TrayIcon(TrayIcon&& other) noexcept;
  TrayIcon& operator=(TrayIcon&& other) noexcept;
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  ~TrayIcon();

  bool IsShown() const { return shown_; }
  // After the shell (re)starts: its icons are gone, so this one is added
  // again, unless the owner removed it; also when the first add failed
  // because there was no notification area yet.
  void AddAgain();
  // A notification from the icon; texts longer than the shell takes are cut.
  bool Notify(std::string_view title, std::string_view text);
  void Remove();

 private:
  NOTIFYICONDATAW Data() const;
  NOTIFYICONDATAW IconData() const;

  std::shared_ptr<ShellAttention> shell_;
  HWND window_ = nullptr;
  UINT callbackMessage_ = 0;
  HICON icon_ = nullptr;
  std::string tip_;
  bool wanted_ = false;  // from creation until the owner removes it
  bool shown_ = false;
};

}  // namespace norvak
