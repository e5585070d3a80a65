#pragma once
// Files on the desktop: the data folder is given by the caller (the SDL layer's
// preference path) and created when missing.
#include <string>

#include "platform/IFileSystem.h"

class LocalFileSystem : public IFileSystem {
 public:
  explicit LocalFileSystem(std::string dataFolder);

  // $XDG_DATA_HOME/<org>/<app>, else $HOME/.local/share/<org>/<app>, else ./<app>-data
  // (the folder SDL's preference path picks).
  static std::string DefaultDataFolder(const std::string& org, const std::string& app);
  // A new empty folder under the system's temporary folder, named prefix-XXXXXX; empty
  // when none could be made.
  static std::string MakeTemporaryFolder(const std::string& prefix);

  std::string DataFolder() const override { return dataFolder_; }
  bool Exists(const std::string& path) const override;
  std::optional<std::string> ReadFile(const std::string& path) const override;
  // Temporary file beside the target, written and fsync-ed, renamed over the target,
  // then the folder fsync-ed so the rename itself survives a power loss.
  bool WriteFile(const std::string& path, std::string_view content) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;

 private:
  std::string dataFolder_;
  unsigned tempCounter_ = 0;
};
