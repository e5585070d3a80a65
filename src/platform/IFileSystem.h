#pragma once
// Files of the app's data folder. Paths are full paths (DataPath builds one); contents
// are bytes. Failures are logged by the implementation and reported by the result.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;

  // The persistent data folder, without a trailing "/".
  virtual std::string DataFolder() const = 0;
  std::string DataPath(std::string_view fileName) const { return DataFolder() + "/" + std::string(fileName); }

  // No file of the data folder larger than this is read back, so none larger may be
  // written: whoever stores data checks against it before writing.
  static constexpr size_t kMaxFileBytes = 8u << 20;
  virtual size_t MaxFileBytes() const { return kMaxFileBytes; }

  virtual bool Exists(const std::string& path) const = 0;
  // The whole content; nullopt when the file is missing or cannot be read (also when it
  // is larger than MaxFileBytes, or a link: nothing of the data folder is followed out).
  virtual std::optional<std::string> ReadFile(const std::string& path) const = 0;
  // Replaces the whole content atomically: a reader sees the old or the new content,
  // never a mix, even across a crash or power loss. On failure the old file is left
  // as it was and false is returned.
  virtual bool WriteFile(const std::string& path, std::string_view content) = 0;
  // Moves a file (e.g. aside, keeping a damaged file); an existing target is replaced.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // True when the file is gone afterwards (also when it never existed).
  virtual bool Remove(const std::string& path) = 0;

  // Moves a damaged file aside where no earlier copy is: path.corrupt, then
  // path.2.corrupt, path.3.corrupt, ...; the copy's path, or empty when it could not move.
  std::string KeepAside(const std::string& path);
  static std::string AsideName(const std::string& path, int n) {
    return n <= 1 ? path + ".corrupt" : path + "." + std::to_string(n) + ".corrupt";
  }
};
