#pragma once
// Lines on their way from any thread to the log's writer thread. A caller
// never waits for the disk: when the writer is behind by `capacity` lines,
// further lines are dropped and counted, and the writer says how many.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace norvak {

class LogQueue {
 public:
  explicit LogQueue(std::size_t capacity) : capacity_(capacity) {}

  // False when the line was dropped (queue full or closed).
  bool Push(std::string line);

  struct Batch {
    std::vector<std::string> lines;
    std::size_t dropped = 0;  // lines dropped since the last batch
  };
  // Waits until there is something to take; false once the queue is closed
  // and everything in it was taken.
  bool WaitForLines();
  void TakeAll(Batch& batch);
  // What is queued, if no other thread holds the queue right now: for a
  // crashing process, which must not wait for a thread that may never let go.
  bool TryTakeAll(Batch& batch);

  // Ends the waiting; lines already queued are still handed out.
  void Close();

 private:
  void MoveOut(Batch& batch);

  const std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::string> lines_;
  std::size_t dropped_ = 0;
  bool closed_ = false;
};

}  // namespace norvak
