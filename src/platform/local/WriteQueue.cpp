/*
 * Hands file writes to one worker thread through a queue guarded by mutex_. The single condition
 * variable wakes the worker for new work or stopping, and wakes Finish when a write ends, hence
 * notify_all.
 */
#include "platform/local/WriteQueue.h"

WriteQueue::WriteQueue(Write write) : write_(std::move(write)), thread_([this] { Run(); }) {}

WriteQueue::~WriteQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void WriteQueue::Post(std::string path, std::string content) {
  {
    std::lock_guard lock(mutex_);
    if (!queue_.empty() && queue_.back().first == path) queue_.back().second = std::move(content);
    else queue_.emplace_back(std::move(path), std::move(content));
  }
  changed_.notify_all();
}

void WriteQueue::Finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

bool WriteQueue::TakeFailure(const std::string& path) {
  std::lock_guard lock(mutex_);
  return failures_.erase(path) > 0;
}

void WriteQueue::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and everything is written
    // Once taken out, the entry can no longer be replaced by Post while it is being written.
    auto [path, content] = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    // The lock is released so that Post does not wait for the disk.
    lock.unlock();
    const bool ok = write_(path, content);
    lock.lock();
    // A later success clears an earlier failure of the same path.
    if (ok) failures_.erase(path);
    else failures_.insert(path);
    writing_ = false;
    changed_.notify_all();
  }
}
