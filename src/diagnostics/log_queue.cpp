/*
 * Guards a bounded line queue with one mutex; producers push and return, while a consumer
 * alternates WaitForLines and TakeAll until the wait returns false.
 */
#include "diagnostics/log_queue.h"

namespace norvak {

bool LogQueue::Push(std::string line) {
  {
    std::lock_guard lock(mutex_);
    if (closed_ || lines_.size() >= capacity_) {
      ++dropped_;
      return false;
    }
    lines_.push_back(std::move(line));
  }
  ready_.notify_one();
  return true;
}

bool LogQueue::WaitForLines() {
  std::unique_lock lock(mutex_);
  // Drops count as something to take, so after Close a refused line still makes this return true
  // once more, until MoveOut resets the count.
  ready_.wait(lock, [this] { return closed_ || !lines_.empty() || dropped_ > 0; });
  return !lines_.empty() || dropped_ > 0;
}

void LogQueue::TakeAll(Batch& batch) {
  std::lock_guard lock(mutex_);
  MoveOut(batch);
}

bool LogQueue::TryTakeAll(Batch& batch) {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return false;
  MoveOut(batch);
  return true;
}

void LogQueue::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  ready_.notify_all();
}

void LogQueue::MoveOut(Batch& batch) {
  batch.lines.assign(std::make_move_iterator(lines_.begin()), std::make_move_iterator(lines_.end()));
  lines_.clear();
  batch.dropped = dropped_;
  dropped_ = 0;
}

}  // namespace norvak
