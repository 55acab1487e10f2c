// winsock2.h must come before windows.h, which the header includes.
#include <winsock2.h>
#include <iphlpapi.h>

#include "web/network_change_win.h"

#include <utility>

namespace norvak {

NetworkChangeWatch::NetworkChangeWatch(std::function<void()> changed)
    : changed_(std::move(changed)), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (stop_ != nullptr) thread_ = std::thread([this] { Watch(); });
}

NetworkChangeWatch::~NetworkChangeWatch() {
  if (stop_ == nullptr) return;
  SetEvent(stop_);
  if (thread_.joinable()) thread_.join();
  CloseHandle(stop_);
}

void NetworkChangeWatch::Watch() {
  HANDLE changeEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (changeEvent == nullptr) return;
  while (true) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = changeEvent;
    HANDLE ignored = nullptr;
    // A system without the notification simply never reports a change.
    if (NotifyAddrChange(&ignored, &overlapped) != ERROR_IO_PENDING) break;
    HANDLE events[] = {stop_, changeEvent};
    const DWORD woken = WaitForMultipleObjects(2, events, FALSE, INFINITE);
    if (woken != WAIT_OBJECT_0 + 1) {
      CancelIPChangeNotify(&overlapped);
      // The cancelled request still owns the OVERLAPPED until it completes.
      WaitForSingleObject(changeEvent, 1000);
      break;
    }
    if (changed_) changed_();
  }
  CloseHandle(changeEvent);
}

}  // namespace norvak
