/*
 * Reads and replaces whole files by path, reporting file errors as text built from errno. A read
 * goes through OpenRegular, which judges the file by its open descriptor, so swapping the path
 * afterwards cannot change what is read. A replacement never writes into the target: the content
 * goes to a new temporary beside it, is flushed, and takes the name by rename. The only state kept
 * between calls is the counter that numbers temporaries.
 */
#include "platform/local/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include <fmt/format.h>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace datafile {

namespace {

constexpr int kTempAttempts = 16;

std::string ParentOf(const std::string& path) {
  fs::path p = fs::path(path).parent_path();
  // A bare name such as "save" has an empty parent, which open would reject; "." names the same
  // folder.
  return p.empty() ? std::string(".") : p.string();
}

std::string KindProblem(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a regular file";
  return "is not a regular file (a pipe, device or socket)";
}

}  // namespace

std::string ErrnoText(int e) { return std::strerror(e); }

// Makes a finished rename durable. Some file systems refuse fsync on a folder; that is
// no reason to call the write failed.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
    Log::Warning("[LocalFileSystem] fsync of folder {} failed: {}", folder, ErrnoText(errno));
  ::close(fd);
}


// On false, errno holds the reason, and part of the data may already be written.
bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write that accepts nothing sets no errno and would repeat forever, so it is reported as a
    // full disk.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int OpenRegular(const std::string& path, int flags, std::string* problem) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused just below.
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    const int e = errno;
    if (problem)
      *problem = e == ELOOP ? "is a symbolic link, which the game does not follow"
                            : fmt::format("cannot be opened: {}", ErrnoText(e));
    // Building the text may change errno, so the caller gets the saved value back.
    errno = e;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (problem) *problem = KindProblem(st.st_mode);
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  // Back to blocking reads and writes for a regular file.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

RegularFileRead Read(const std::string& path, size_t maxBytes) {
  RegularFileRead r;
  struct stat lst {};
  // lstat looks at the link itself, so a dangling link is not "missing" here; OpenRegular refuses
  // it.
  if (::lstat(path.c_str(), &lst) != 0) {
    r.missing = errno == ENOENT || errno == ENOTDIR;
    r.problem = r.missing ? "file not found" : fmt::format("cannot be opened: {}", ErrnoText(errno));
    return r;
  }
  const int fd = OpenRegular(path, O_RDONLY, &r.problem);
  if (fd < 0) return r;
  struct stat st {};
  ::fstat(fd, &st);
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
    r.problem = fmt::format("is {} bytes; at most {} are allowed", st.st_size, ByteSizeText(maxBytes));
    ::close(fd);
    return r;
  }
  // One byte more than allowed is asked for, so a file that grew meanwhile is still cut.
  std::string out(static_cast<size_t>(st.st_size) + 1, '\0');
  size_t got = 0;
  for (;;) {
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.problem = fmt::format("cannot be read: {}", ErrnoText(errno));
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    // A full buffer means the file grew after fstat. With a limit of 100 and a size of 10, the
    // buffer goes 11, 22, 44, 88, 176, and the loop stops once more than 100 bytes are in.
    if (got == out.size()) {
      if (got > maxBytes) break;
      out.resize(out.size() * 2);
    }
  }
  ::close(fd);
  out.resize(got);
  if (out.size() > maxBytes) {
    r.problem = fmt::format("is more than {}; at most that is allowed", ByteSizeText(maxBytes));
    return r;
  }
  r.text = std::move(out);
  return r;
}

std::string Replace(const std::string& path, std::string_view content, unsigned* tempCounter) {
  struct stat st {};
  // A missing path passes, and so does a link: rename replaces the link itself, not its target.
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    return path + " " + KindProblem(st.st_mode);
  const std::string folder = ParentOf(path);

  // Process ids repeat (in containers, after a restart): a name that is taken is no
  // reason to skip the write, only to pick another.
  static unsigned processCounter = 0;
  unsigned& counter = tempCounter ? *tempCounter : processCounter;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kTempAttempts; ++attempt) {
    temp = path + kTempMark + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    if (attempt > 0) temp += "-" + std::to_string(std::random_device{}());
    // O_EXCL makes a taken name fail with EEXIST, so another writer's temporary is never opened;
    // any other error ends the attempts.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return fmt::format("cannot create a temporary file beside {}: {}", path, ErrnoText(errno));
  const char* step = nullptr;
  // The flush must come before the rename, or a crash could leave the target's name on incomplete
  // content.
  if (!WriteAll(fd, content.data(), content.size())) step = "write";
  else if (::fsync(fd) != 0) step = "fsync";
  // Saved now because close may overwrite errno.
  int err = step ? errno : 0;
  if (::close(fd) != 0 && !step) {
    step = "close";
    err = errno;
  }
  if (!step && ::rename(temp.c_str(), path.c_str()) != 0) {
    step = "rename";
    err = errno;
  }
  // Whichever step failed, the old file still stands under its name; only the temporary is
  // removed.
  if (step) {
    ::unlink(temp.c_str());
    return fmt::format("{} failed: {}", step, ErrnoText(err));
  }
  SyncFolder(folder);
  return {};
}

}  // namespace datafile
