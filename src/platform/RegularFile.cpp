#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

std::string ByteSizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return fmt::format("{} KiB", bytes >> 10);
  return fmt::format("{} bytes", bytes);
}

RegularFileRead ReadRegularFile(const std::string& path, size_t maxBytes) {
  RegularFileRead r;
  // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    r.missing = errno == ENOENT;
    r.problem = r.missing ? "file not found" : fmt::format("cannot be opened: {}", std::strerror(errno));
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.problem = fmt::format("cannot be read: {}", std::strerror(errno));
  } else if (S_ISDIR(st.st_mode)) {
    r.problem = "is a folder, not a regular file";
  } else if (!S_ISREG(st.st_mode)) {
    r.problem = "is not a regular file (a pipe, device or socket)";
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    r.problem = fmt::format("is {} bytes; at most {} are allowed", static_cast<long long>(st.st_size),
                            ByteSizeText(maxBytes));
  }
  if (!r.problem.empty()) {
    ::close(fd);
    return r;
  }
  std::string out;
  out.resize(static_cast<size_t>(st.st_size));
  size_t have = 0;
  // A file that grows while it is read is still cut at the limit.
  for (;;) {
    if (have == out.size()) {
      if (out.size() > maxBytes) break;
      out.resize(std::min(maxBytes + 1, std::max<size_t>(out.size() * 2, 4096)));
    }
    const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.problem = fmt::format("cannot be read: {}", std::strerror(errno));
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  if (have > maxBytes) {
    r.problem = fmt::format("is more than {}; at most that is allowed", ByteSizeText(maxBytes));
    return r;
  }
  out.resize(have);
  r.text = std::move(out);
  return r;
}
