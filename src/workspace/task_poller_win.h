#pragma once
// The polling engine: a tick starts one worker pass over the rows when none
// runs; the pass asks the platform for each unfinished row and hands every
// answer to the window, which writes it into the row carrying its key.
// While the platform cannot be reached, or asked to be left alone, the
// worker stays and paces its passes itself (PollPace), telling the window
// how long until the next one.
#include <memory>

#include "workspace/poll_pace.h"
#include "workspace/row_poll.h"
#include "workspace/workspace_shared.h"

namespace norvak {

// One answer for one row, posted to the window.
struct PollDelivery {
  std::string rowKey;
  CellWrites writes;
  bool playSound = false;
  CodeArrival arrival = CodeArrival::None;
};

class TaskPoller {
 public:
  explicit TaskPoller(std::shared_ptr<WorkspaceShared> shared) : shared_(std::move(shared)) {}

  // The timer tick: starts a pass unless one is running.
  void Tick();
  // The computer woke up or the network came back: a worker waiting out an
  // outage asks at once, and an idle poller starts a pass now.
  void WakeUp();

  static constexpr unsigned kTickMilliseconds = 4500;
  static constexpr int kAfterPassMilliseconds = PollPace::kUsualGapMilliseconds;
  static constexpr int kBeforeSwitchMilliseconds = 3000;

 private:
  std::shared_ptr<WorkspaceShared> shared_;
};

// Passes over the rows until the usual pace holds (the worker's body).
void PollPasses(WorkspaceShared& shared);

}  // namespace norvak
