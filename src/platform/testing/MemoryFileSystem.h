#pragma once
// Files in memory for tests. failWrites (and failRenames) make the operations fail the
// way a full disk does: an error line, false, and the old content left in place.
#include <map>
#include <string>

#include "platform/IFileSystem.h"
#include "platform/Log.h"

class MemoryFileSystem : public IFileSystem {
 public:
  explicit MemoryFileSystem(std::string dataFolder = "/data") : dataFolder_(std::move(dataFolder)) {}

  std::map<std::string, std::string> files;  // full path -> content
  bool failWrites = false;
  bool failRenames = false;
  int writeCount = 0;  // successful writes
  // Like the desktop's, a larger file is not read back (a test may lower it).
  size_t maxFileBytes = kMaxFileBytes;

  std::string DataFolder() const override { return dataFolder_; }
  size_t MaxFileBytes() const override { return maxFileBytes; }
  bool Exists(const std::string& path) const override { return files.count(path) > 0; }
  std::optional<std::string> ReadFile(const std::string& path) const override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    if (it->second.size() > maxFileBytes) {
      Log::Error("[MemoryFileSystem] Cannot read {}: it is {} bytes", path, it->second.size());
      return std::nullopt;
    }
    return it->second;
  }
  bool WriteFile(const std::string& path, std::string_view content) override {
    if (failWrites) {
      Log::Error("[MemoryFileSystem] Failed to write {}: no space left on device", path);
      return false;
    }
    files[path] = std::string(content);
    ++writeCount;
    return true;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (failRenames || it == files.end()) {
      Log::Error("[MemoryFileSystem] Cannot move {} to {}", from, to);
      return false;
    }
    std::string content = std::move(it->second);
    files.erase(it);
    files[to] = std::move(content);
    return true;
  }
  bool Remove(const std::string& path) override {
    files.erase(path);
    return true;
  }

 private:
  std::string dataFolder_;
};
