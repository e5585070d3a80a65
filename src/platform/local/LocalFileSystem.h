#pragma once
// Files on the desktop: the data folder is given by the caller (the SDL layer's
// preference path) and created when missing.
#include <memory>
#include <string>
#include <vector>

#include "platform/IFileSystem.h"
#include "platform/local/DataFile.h"
#include "platform/local/WriteQueue.h"

class LocalFileSystem : public IFileSystem {
 public:
  explicit LocalFileSystem(std::string dataFolder);
  // Every write still queued is done first.
  ~LocalFileSystem() override;
  LocalFileSystem(const LocalFileSystem&) = delete;
  LocalFileSystem& operator=(const LocalFileSystem&) = delete;

  // From now on WriteFile hands its write to a thread of its own (a WriteQueue) and
  // returns at once; every other call waits for the writes queued before it. A write that
  // fails there is logged at once, and the next WriteFile of that file returns false (the
  // text it carries holds the lost one's, so nothing is lost if that one works).
  void WriteInBackground();

  // No file of the data folder is larger; a bigger one (or one that is no regular file,
  // or a link) is not read.
  static constexpr size_t MaxFileBytes = IFileSystem::kMaxFileBytes;
  static constexpr const char* kTempMark = datafile::kTempMark;

  // Run at start, before anything is read: makes sure the folder is a folder that can be
  // written, that none of fileNames is a folder, and removes the temporary files a run
  // killed while saving left behind. False, with why in problem, when the game cannot
  // keep its progress there.
  bool Prepare(const std::vector<std::string>& fileNames, std::string* problem);
  // Every "*.tmp-*" regular file of the folder; the number removed.
  int RemoveStaleTemporaries();

  // $XDG_DATA_HOME/<org>/<app>, else $HOME/.local/share/<org>/<app> (the folder SDL's
  // preference path picks); with neither set (or not absolute) the account's home folder
  // from the user database stands for HOME; empty when there is none.
  static std::string DefaultDataFolder(const std::string& org, const std::string& app);
  // A new empty folder under the system's temporary folder, named prefix-XXXXXX; empty
  // when none could be made.
  static std::string MakeTemporaryFolder(const std::string& prefix);

  std::string DataFolder() const override { return dataFolder_; }
  // A link counts, dangling or not: it is there, and it is not followed.
  bool Exists(const std::string& path) const override;
  // Only a regular file of at most MaxFileBytes, never through a link; anything else is
  // logged and nullopt.
  std::optional<std::string> ReadFile(const std::string& path) const override;
  // Temporary file beside the target (another name when one is taken), written and
  // fsync-ed, renamed over the target, then the folder fsync-ed so the rename itself
  // survives a power loss.
  bool WriteFile(const std::string& path, std::string_view content) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;

 private:
  bool WriteNow(const std::string& path, std::string_view content);
  // Waits for the queued writes, so what follows sees the folder as written.
  void Settle() const;

  std::string dataFolder_;
  unsigned tempCounter_ = 0;  // on the queue's thread once it writes in the background
  std::unique_ptr<WriteQueue> queue_;
};
