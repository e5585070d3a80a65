#pragma once
// One game per data folder: an advisory lock on "<folder>/wordsearch.lock", held for
// the whole run. The system drops it when the process ends, however it ends, so a
// crash leaves no stale lock behind.
#include <string>

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "wordsearch.lock";

  enum class Result { Locked, HeldElsewhere, Failed };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Creates the folder when missing. HeldElsewhere: another game has it (the pid it
  // wrote is in HolderPid()); Failed: the lock file cannot be made.
  Result Acquire(const std::string& folder);
  bool Held() const { return fd_ >= 0; }
  // What a second copy tells the player.
  static std::string HeldMessage(const std::string& folder, long holderPid);
  // The process id written by the game holding the lock, 0 when unknown.
  long HolderPid() const { return holderPid_; }
  // Why Acquire failed.
  const std::string& Problem() const { return problem_; }

 private:
  int fd_ = -1;
  long holderPid_ = 0;
  std::string problem_;
};
