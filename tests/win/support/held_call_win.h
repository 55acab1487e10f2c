#pragma once
// Acts while a window's call is held by the simulator: a helper thread waits
// until the simulator has received a request to the endpoint, then runs the
// action on the thread that created this object (the windows' thread),
// inside the call's pumping wait, as the user's input would run there.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace norvak::test {

class DuringHeldCall {
 public:
  DuringHeldCall(std::string endpoint, std::function<void()> action, DWORD timeoutMilliseconds = 15000);
  // Pumps this thread's messages until the helper is done, then joins it.
  ~DuringHeldCall();
  DuringHeldCall(const DuringHeldCall&) = delete;
  DuringHeldCall& operator=(const DuringHeldCall&) = delete;

  // The action ran: the request was seen in time and the window's thread was
  // dispatching messages.
  bool Ran() const { return ran_; }

 private:
  std::function<void()> action_;
  HWND runner_ = nullptr;  // receives the helper's request to run the action
  std::atomic<bool> ran_{false}, done_{false};
  std::thread thread_;
};

}  // namespace norvak::test
