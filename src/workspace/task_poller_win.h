#pragma once
// The polling engine: a tick starts one worker pass over the rows when none
// runs; the pass asks the platform for each unfinished row and hands every
// answer to the window, which writes it into the row carrying its key.
#include <memory>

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

  static constexpr unsigned kTickMilliseconds = 4500;
  static constexpr int kAfterRowMilliseconds = 300;
  static constexpr int kAfterPassMilliseconds = 3500;
  static constexpr int kBeforeSwitchMilliseconds = 3000;

 private:
  std::shared_ptr<WorkspaceShared> shared_;
};

// One pass over the rows (the worker's body).
void PollPass(WorkspaceShared& shared);

}  // namespace norvak
