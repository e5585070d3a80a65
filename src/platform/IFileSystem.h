#pragma once
// Files of the app's data folder. Paths are full paths (DataPath builds one); contents
// are bytes. Failures are logged by the implementation and reported by the result.
#include <optional>
#include <string>
#include <string_view>

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;

  // The persistent data folder, without a trailing "/".
  virtual std::string DataFolder() const = 0;
  std::string DataPath(std::string_view fileName) const { return DataFolder() + "/" + std::string(fileName); }

  virtual bool Exists(const std::string& path) const = 0;
  // The whole content; nullopt when the file is missing or cannot be read.
  virtual std::optional<std::string> ReadFile(const std::string& path) const = 0;
  // Replaces the whole content atomically: a reader sees the old or the new content,
  // never a mix, even across a crash or power loss. On failure the old file is left
  // as it was and false is returned.
  virtual bool WriteFile(const std::string& path, std::string_view content) = 0;
  // Moves a file (e.g. aside, keeping a damaged file); an existing target is replaced.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // True when the file is gone afterwards (also when it never existed).
  virtual bool Remove(const std::string& path) = 0;
};
