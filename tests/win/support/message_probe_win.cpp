/*
 * A thread sends the window one message at a time and times each answer. The results are plain
 * members without a lock, so they may be read only once Stop() has joined the thread.
 */
#include "support/message_probe_win.h"

#include <algorithm>
#include <sstream>

#include "support/screenshot_win.h"

namespace norvak::test {

MessageProbe::MessageProbe(HWND window, std::chrono::milliseconds every) {
  thread_ = std::thread([this, window, every] {
    using Clock = std::chrono::steady_clock;
    while (running_) {
      const auto sent = Clock::now();
      DWORD_PTR result = 0;
      // WM_NULL does nothing in the window, so the time measured is the wait for its thread.
      if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result)) {
        roundTrips_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      } else {
        ++unanswered_;
      }
      // Counted from the send: with a pace of 50 ms, an answer after 30 ms leaves a pause of 20,
      // and one after 80 ms leaves none.
      const auto next = sent + every;
      while (running_ && Clock::now() < next) Sleep(10);
    }
    stopped_ = true;
  });
}

MessageProbe::~MessageProbe() {
  running_ = false;
  if (thread_.joinable()) thread_.join();
}

void MessageProbe::Stop() {
  running_ = false;
  PumpUntil([this] { return stopped_.load(); }, 5000);
  thread_.join();
}

double MessageProbe::Worst() const {
  return roundTrips_.empty() ? 0 : *std::max_element(roundTrips_.begin(), roundTrips_.end());
}

double MessageProbe::Median() const {
  if (roundTrips_.empty()) return 0;
  std::vector<double> sorted = roundTrips_;
  std::sort(sorted.begin(), sorted.end());
  // With an even count this is the upper middle value: 1, 2, 3, 4 gives 3.
  return sorted[sorted.size() / 2];
}

std::string MessageProbe::Summary() const {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(2);
  text << roundTrips_.size() + static_cast<std::size_t>(unanswered_) << " probes, worst " << Worst()
       << " ms, median " << Median() << " ms, " << unanswered_ << " unanswered";
  return text.str();
}

}  // namespace norvak::test
