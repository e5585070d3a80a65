#pragma once
// The data folder's writes done on a thread of their own, so a save's flush to the device
// (tens of milliseconds on a slow disk) never holds up a frame. The writes are done one at
// a time in the order they were posted, so what is on disk after a kill at any moment is
// what an earlier kill would have left with the writes done at once: a claim never
// reaches the disk before the save that pays it. A write posted while the last one queued
// is for the same file replaces it: the newer text holds everything the older one did.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

class WriteQueue {
 public:
  // Writes content to path, the whole file at once (on the queue's thread); false when
  // it failed, which it says itself.
  using Write = std::function<bool(const std::string& path, const std::string& content)>;

  explicit WriteQueue(Write write);
  // Every posted write is done first.
  ~WriteQueue();
  WriteQueue(const WriteQueue&) = delete;
  WriteQueue& operator=(const WriteQueue&) = delete;

  void Post(std::string path, std::string content);
  // Returns once every write posted so far is done.
  void Finish();
  // True, once, when a write of path failed since the last call.
  bool TakeFailure(const std::string& path);

 private:
  void Run();

  Write write_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<std::string, std::string>> queue_;
  std::set<std::string> failures_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: started once everything it uses is made
};
