#pragma once
// Measures how quickly a window answers: a thread sends it WM_NULL at a
// steady pace and records each round trip, as a user's click would wait.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace norvak::test {

class MessageProbe {
 public:
  MessageProbe(HWND window, std::chrono::milliseconds every);
  // Stops without pumping: call Stop() first when the window's thread is the caller's.
  ~MessageProbe();
  MessageProbe(const MessageProbe&) = delete;
  MessageProbe& operator=(const MessageProbe&) = delete;

  // Ends the probing, dispatching this thread's messages until the last probe
  // was answered (it may be waiting for this thread).
  void Stop();

  // Round trips of answered probes, in milliseconds; a probe that waited a
  // second without an answer counts as unanswered.
  const std::vector<double>& RoundTrips() const { return roundTrips_; }
  int Unanswered() const { return unanswered_; }
  double Worst() const;
  double Median() const;
  // "N probes, worst W ms, median M ms, U unanswered".
  std::string Summary() const;

 private:
  std::atomic<bool> running_{true}, stopped_{false};
  std::vector<double> roundTrips_;  // written by the thread until it stopped
  int unanswered_ = 0;
  std::thread thread_;
};

}  // namespace norvak::test
