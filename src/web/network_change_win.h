#pragma once
// Tells when the computer's network addresses change (a cable plugged in, a
// wireless network joined, a VPN started): the moment a link that was down
// may work again, and a proxy found by detection may differ.
#include <windows.h>

#include <functional>
#include <thread>

namespace norvak {

class NetworkChangeWatch {
 public:
  NetworkChangeWatch() = default;
  // `changed` runs on the watch's own thread, once per change.
  explicit NetworkChangeWatch(std::function<void()> changed);
  ~NetworkChangeWatch();
  NetworkChangeWatch(const NetworkChangeWatch&) = delete;
  NetworkChangeWatch& operator=(const NetworkChangeWatch&) = delete;

 private:
  void Watch();

  std::function<void()> changed_;
  HANDLE stop_ = nullptr;
  std::thread thread_;
};

}  // namespace norvak
