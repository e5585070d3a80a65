#include "platform/local/DataFolderLock.h"

#include "platform/local/DataFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);  // closing releases the lock
}

std::string DataFolderLock::HeldMessage(const std::string& folder, long holderPid) {
  std::string m = "wordsearch: the game is already running";
  if (holderPid > 0) m += " (process " + std::to_string(holderPid) + ")";
  return m + " on the data folder " + folder + "; switch to that window or close it first.";
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder) {
  if (fd_ >= 0) return Result::Locked;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = folder + "/" + kFileName;
  // A link in the lock's place is refused, not followed: the pid written below would
  // otherwise truncate whatever file it points at.
  const int fd = datafile::OpenRegular(path, O_RDWR | O_CREAT, &problem_);
  if (fd < 0) return Result::Failed;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    char buf[32] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    holderPid_ = n > 0 ? std::strtol(buf, nullptr, 10) : 0;
    if (!busy) problem_ = datafile::ErrnoText(errno);
    close(fd);
    return busy ? Result::HeldElsewhere : Result::Failed;
  }
  // Who holds it, for the message a second copy prints.
  const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
  const bool wrote = ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  (void)wrote;  // the pid is only informative; the lock holds either way
  fd_ = fd;
  return Result::Locked;
}
