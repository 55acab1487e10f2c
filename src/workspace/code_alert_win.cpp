#include "workspace/code_alert_win.h"

#include <utility>

namespace norvak {

CodeAlert::CodeAlert(std::shared_ptr<ShellAttention> shell, HWND window, UINT callbackMessage, HICON icon,
                     std::string_view caption)
    : shell_(shell), window_(window), icon_(std::move(shell), window, callbackMessage, icon, caption) {}

void CodeAlert::Arrived(ArrivedCode arrival) {
  if (shell_) pending_.push_back(std::move(arrival));
}

void CodeAlert::PassEnded() {
  if (pending_.empty()) return;
  std::vector<ArrivedCode> arrivals = std::exchange(pending_, {});
  if (shell_->IsForeground(window_)) return;  // the user sees the rows change
  ArrivalNotice notice = NoticeFor(arrivals);
  shell_->Flash(window_);
  icon_.Notify(notice.title, notice.text);
  shown_ = std::move(notice);
}

TrayClick CodeAlert::OnShellEvent(LPARAM event) {
  TrayClick click;
  switch (LOWORD(event)) {
    case NIN_BALLOONUSERCLICK:
      click.bringToFront = true;
      click.notice = std::exchange(shown_, std::nullopt);
      break;
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      click.bringToFront = true;
      break;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
      click.openMenu = true;
      break;
    default: break;
  }
  return click;
}

void CodeAlert::Tip(std::string_view text) {
  shown_.reset();
  icon_.Notify("", text);
}

UINT CodeAlert::TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

void CodeAlert::AddIconAgain() { icon_.AddAgain(); }

void CodeAlert::Remove() { icon_.Remove(); }

}  // namespace norvak
