/*
 * Reads, writes, moves and removes the game's files, and finds and checks the folder they live in.
 * Writes end in WriteNow, either directly or, after WriteInBackground, through queue_. The calls
 * that look at or change existing files go through Settle first, so they see the result of writes
 * already queued. Failures are logged here and reach the caller as false or an empty result, not
 * as an exception.
 */
#include "platform/local/LocalFileSystem.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace fs = std::filesystem;

namespace {

std::string ParentOf(const std::string& path) {
  fs::path p = fs::path(path).parent_path();
  return p.empty() ? std::string(".") : p.string();
}

}  // namespace

LocalFileSystem::LocalFileSystem(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {
  while (dataFolder_.size() > 1 && dataFolder_.back() == '/') dataFolder_.pop_back();
  std::error_code ec;
  fs::create_directories(dataFolder_, ec);
  if (ec) Log::Error("[LocalFileSystem] Cannot create data folder {}: {}", dataFolder_, ec.message());
}

// queue_ is declared last and so is destroyed first, while the dataFolder_ and tempCounter_ that
// its callback can reach through WriteNow still exist. Keep that member order.
LocalFileSystem::~LocalFileSystem() = default;

void LocalFileSystem::WriteInBackground() {
  if (queue_) return;
  queue_ = std::make_unique<WriteQueue>(
      [this](const std::string& path, const std::string& content) { return WriteNow(path, content); });
}

void LocalFileSystem::Settle() const {
  if (queue_) queue_->Finish();
}

std::string LocalFileSystem::DefaultDataFolder(const std::string& org, const std::string& app) {
  // Only absolute folders: a relative one would depend on where the game was started.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty variable fails the '/' test too and counts as unset.
  if (xdg && *xdg == '/') return std::string(xdg) + "/" + org + "/" + app;
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h == '/') {
    home = h;
  } else {
    // HOME unset (a service, a sanitised environment): the account's own home folder.
    std::vector<char> buf(16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
      home = found->pw_dir;
  }
  if (home.empty()) return {};
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // With HOME set to "/home/u/", the trailing slash is dropped above and the result is
  // "/home/u/.local/share/<org>/<app>".
  return home + "/.local/share/" + org + "/" + app;
}

std::string LocalFileSystem::MakeTemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
  if (ec) pattern = "/tmp/" + prefix + "-XXXXXX";
  // mkdtemp overwrites the XXXXXX in place, so it needs a writable buffer with its own terminating
  // zero.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return {};
  return std::string(buf.data());
}

bool LocalFileSystem::Exists(const std::string& path) const {
  Settle();
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::optional<std::string> LocalFileSystem::ReadFile(const std::string& path) const {
  Settle();
  RegularFileRead r = datafile::Read(path, MaxFileBytes);
  // A missing file is an ordinary case, such as a first start, and gives nullopt without a log
  // line.
  if (!r.text && !r.missing) Log::Error("[LocalFileSystem] Cannot read {}: it {}", path, r.problem);
  return std::move(r.text);
}

bool LocalFileSystem::Prepare(const std::vector<std::string>& fileNames, std::string* problem) {
  auto refuse = [&](const std::string& why) {
    if (problem) *problem = fmt::format("the data folder {} cannot be used: {}", dataFolder_, why);
    return false;
  };
  Settle();
  std::error_code ec;
  const fs::file_status st = fs::status(dataFolder_, ec);
  // status follows links, so a link that leads to a folder is accepted as the data folder.
  if (fs::exists(st) && !fs::is_directory(st)) return refuse("it is not a folder");
  if (!fs::exists(st)) {
    fs::create_directories(dataFolder_, ec);
    if (ec) return refuse(fmt::format("it cannot be created ({})", ec.message()));
  }
  for (const std::string& name : fileNames) {
    const fs::file_status f = fs::status(DataPath(name), ec);
    if (fs::is_directory(f)) return refuse(fmt::format("{} is a folder, so the game could not be saved", name));
  }
  RemoveStaleTemporaries();
  // A write that fails now would fail at every save: find it before anything is played.
  const std::string probe = DataPath(".write-test");
  // WriteNow is called directly because WriteFile, once a queue exists, only tells whether an
  // earlier write failed. The Settle above keeps the queue's thread from using tempCounter_ at the
  // same moment.
  if (!WriteNow(probe, "ok")) return refuse("nothing can be written there (see the log)");
  ::unlink(probe.c_str());
  return true;
}

int LocalFileSystem::RemoveStaleTemporaries() {
  Settle();  // a queued write's temporary is not stale
  int removed = 0;
  std::error_code ec;
  // A folder that cannot be listed sets ec and ends the loop, so the count covers what was removed
  // up to then.
  for (fs::directory_iterator it(dataFolder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.find(kTempMark) == std::string::npos || !it->is_regular_file(ec)) continue;
    if (::unlink(it->path().c_str()) == 0) {
      ++removed;
      Log::Info("[LocalFileSystem] Removed {}, left by a run that stopped while saving", name);
    }
  }
  return removed;
}

bool LocalFileSystem::WriteFile(const std::string& path, std::string_view content) {
  if (!queue_) return WriteNow(path, content);
  // With a queue the result speaks of the previous write of this path. If save 1 fails on the
  // thread, save 2 is still queued but returns false, and save 3 returns true unless save 2 failed
  // as well.
  const bool failedBefore = queue_->TakeFailure(path);
  // The text is copied because the caller's buffer may be gone by the time the thread writes it.
  queue_->Post(path, std::string(content));
  return !failedBefore;
}

bool LocalFileSystem::WriteNow(const std::string& path, std::string_view content) {
  std::error_code ec;
  fs::create_directories(ParentOf(path), ec);  // a missing folder surfaces as the open error below
  const std::string problem = datafile::Replace(path, content, &tempCounter_);
  if (problem.empty()) return true;
  Log::Error("[LocalFileSystem] Failed to write {}: {}", path, problem);
  return false;
}

bool LocalFileSystem::Rename(const std::string& from, const std::string& to) {
  Settle();
  // rename replaces an existing target without asking, and it fails when the two paths are on
  // different file systems.
  if (::rename(from.c_str(), to.c_str()) != 0) {
    Log::Error("[LocalFileSystem] Cannot move {} to {}: {}", from, to, datafile::ErrnoText(errno));
    return false;
  }
  datafile::SyncFolder(ParentOf(to));
  return true;
}

bool LocalFileSystem::Remove(const std::string& path) {
  Settle();
  // A file that is already gone counts as removed, so the call can be repeated.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    Log::Error("[LocalFileSystem] Cannot remove {}: {}", path, datafile::ErrnoText(errno));
    return false;
  }
  return true;
}
