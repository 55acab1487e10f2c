/*
 * Keeps one notification-area icon for a window, sending every add, update and delete through the
 * shared shell object. wanted_ says the owner still wants an icon, shown_ that the last add or
 * fallback update succeeded. AddAgain goes by wanted_, while Notify and the delete in Remove go by
 * shown_. A move hands both flags over, so just one object deletes the icon.
 */
#include "ui/tray_icon_win.h"

#include <string>
#include <utility>

#include "web/wide_text_win.h"

namespace norvak {

namespace {

constexpr UINT kIconId = 1;  // one icon per window

// Copies as much as fits with the terminating zero, never half a surrogate pair.
template <std::size_t N>
void CopyCut(std::string_view text, WCHAR (&target)[N]) {
  const std::wstring wide = ToWideText(text);
  std::size_t length = std::min(wide.size(), N - 1);
  // A 128-unit target leaves 127 for text; if unit 126 opens a pair, its second half would be cut
  // off, so 126 units are kept. Text that fits whole is left alone.
  if (length > 0 && length < wide.size() && IS_HIGH_SURROGATE(wide[length - 1])) --length;
  wide.copy(target, length);
  target[length] = L'\0';
}

}  // namespace

TrayIcon::TrayIcon(std::shared_ptr<ShellAttention> shell, HWND window, UINT callbackMessage, HICON icon,
                   std::string_view tip)
    : shell_(std::move(shell)), window_(window), callbackMessage_(callbackMessage), icon_(icon), tip_(tip),
      wanted_(true) {
  NOTIFYICONDATAW data = IconData();
  shown_ = shell_->NotifyIcon(NIM_ADD, data);
}

TrayIcon::TrayIcon(TrayIcon&& other) noexcept
    : shell_(std::move(other.shell_)),
      window_(other.window_),
      callbackMessage_(other.callbackMessage_),
      icon_(other.icon_),
      tip_(std::move(other.tip_)),
      wanted_(std::exchange(other.wanted_, false)),
      shown_(std::exchange(other.shown_, false)) {}

TrayIcon& TrayIcon::operator=(TrayIcon&& other) noexcept {
  if (this != &other) {
    // Must come first: the delete needs the old shell_ and window_, which the next lines
    // overwrite.
    Remove();
    shell_ = std::move(other.shell_);
    window_ = other.window_;
    callbackMessage_ = other.callbackMessage_;
    icon_ = other.icon_;
    tip_ = std::move(other.tip_);
    wanted_ = std::exchange(other.wanted_, false);
    shown_ = std::exchange(other.shown_, false);
  }
  return *this;
}

TrayIcon::~TrayIcon() { Remove(); }

NOTIFYICONDATAW TrayIcon::Data() const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window_;
  data.uID = kIconId;
  return data;
}

NOTIFYICONDATAW TrayIcon::IconData() const {
  NOTIFYICONDATAW data = Data();
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = callbackMessage_;
  data.hIcon = icon_;
  CopyCut(tip_, data.szTip);
  return data;
}

void TrayIcon::AddAgain() {
  if (!wanted_ || !shell_) return;
  NOTIFYICONDATAW data = IconData();
  // "TaskbarCreated" also comes when the shell only changed its layout: then
  // the icon still exists, the add fails and an update says it is there.
  shown_ = shell_->NotifyIcon(NIM_ADD, data) || shell_->NotifyIcon(NIM_MODIFY, data);
}

bool TrayIcon::Notify(std::string_view title, std::string_view text) {
  if (!shown_) return false;
  NOTIFYICONDATAW data = Data();
  data.uFlags = NIF_INFO;
  data.dwInfoFlags = NIIF_INFO;
  CopyCut(title, data.szInfoTitle);
  CopyCut(text, data.szInfo);
  return shell_->NotifyIcon(NIM_MODIFY, data);
}

void TrayIcon::Remove() {
  wanted_ = false;
  if (!shown_) return;
  // Cleared before the delete, so a later Remove, such as the destructor's, sends nothing.
  shown_ = false;
  NOTIFYICONDATAW data = Data();
  shell_->NotifyIcon(NIM_DELETE, data);
}

}  // namespace norvak
