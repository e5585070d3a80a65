#include "platform/local/LocalFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int e) { return std::strerror(e); }

std::string ParentOf(const std::string& path) {
  fs::path p = fs::path(path).parent_path();
  return p.empty() ? std::string(".") : p.string();
}

// Makes a finished rename durable. Some file systems refuse fsync on a folder; that is
// no reason to call the write failed.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
    Log::Warning("[LocalFileSystem] fsync of folder {} failed: {}", folder, ErrnoText(errno));
  ::close(fd);
}

bool WriteAll(int fd, std::string_view content) {
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

LocalFileSystem::LocalFileSystem(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {
  while (dataFolder_.size() > 1 && dataFolder_.back() == '/') dataFolder_.pop_back();
  std::error_code ec;
  fs::create_directories(dataFolder_, ec);
  if (ec) Log::Error("[LocalFileSystem] Cannot create data folder {}: {}", dataFolder_, ec.message());
}

std::string LocalFileSystem::DefaultDataFolder(const std::string& org, const std::string& app) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/" + org + "/" + app;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/" + org + "/" + app;
  return "./" + app + "-data";
}

std::string LocalFileSystem::MakeTemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
  if (ec) pattern = "/tmp/" + prefix + "-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return {};
  return std::string(buf.data());
}

bool LocalFileSystem::Exists(const std::string& path) const {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::optional<std::string> LocalFileSystem::ReadFile(const std::string& path) const {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) Log::Error("[LocalFileSystem] Cannot open {}: {}", path, ErrnoText(errno));
    return std::nullopt;
  }
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("[LocalFileSystem] Cannot read {}: {}", path, ErrnoText(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool LocalFileSystem::WriteFile(const std::string& path, std::string_view content) {
  const std::string folder = ParentOf(path);
  std::error_code ec;
  fs::create_directories(folder, ec);  // a missing folder surfaces as the open error below

  const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++tempCounter_);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("[LocalFileSystem] Failed to write {}: cannot create temporary file: {}", path, ErrnoText(errno));
    return false;
  }
  const char* step = nullptr;
  if (!WriteAll(fd, content)) step = "write";
  else if (::fsync(fd) != 0) step = "fsync";
  int err = step ? errno : 0;
  if (::close(fd) != 0 && !step) {
    step = "close";
    err = errno;
  }
  if (!step && ::rename(temp.c_str(), path.c_str()) != 0) {
    step = "rename";
    err = errno;
  }
  if (step) {
    ::unlink(temp.c_str());
    Log::Error("[LocalFileSystem] Failed to write {}: {} failed: {}", path, step, ErrnoText(err));
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool LocalFileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    Log::Error("[LocalFileSystem] Cannot move {} to {}: {}", from, to, ErrnoText(errno));
    return false;
  }
  SyncFolder(ParentOf(to));
  return true;
}

bool LocalFileSystem::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    Log::Error("[LocalFileSystem] Cannot remove {}: {}", path, ErrnoText(errno));
    return false;
  }
  return true;
}
