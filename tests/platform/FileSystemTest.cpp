/*
 * Runs the disk-backed file system against a real temporary folder, and the in-memory one against
 * its own failure switch. Both are held to one rule: a write either replaces the whole file or
 * returns false, logs a line and leaves the old content readable. FilesIn counts what is left in a
 * folder, so a forgotten temporary file shows up as one entry too many. FileSizeLimit makes real
 * writes fail for as long as its scope lasts.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "platform/Log.h"
#include "platform/local/LocalFileSystem.h"
#include "platform/testing/MemoryFileSystem.h"

namespace {

namespace fs = std::filesystem;

// Counts direct entries only, subfolders included, without going into them. A missing folder
// throws, which fails the test.
size_t FilesIn(const std::string& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
  return n;
}

// Makes every write beyond `bytes` fail with EFBIG, as a full disk would; works for
// root too, which ignores folder permissions.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Crossing the limit raises SIGXFSZ, which kills the process by default. With the signal
    // ignored, the write returns an error that the code under test can handle.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops. Keeping the hard limit lets the destructor raise the soft one
    // again without privileges.
    rlimit lim{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

TEST(LocalFileSystem, WritesReadsMovesAndRemovesWholeFiles) {
  TempFolder tmp;
  LocalFileSystem files(tmp.Path() + "/data/");
  EXPECT_EQ(files.DataFolder(), tmp.Path() + "/data");
  EXPECT_TRUE(fs::is_directory(files.DataFolder()));
  const std::string path = files.DataPath("save_data.json");
  EXPECT_FALSE(files.Exists(path));
  EXPECT_FALSE(files.ReadFile(path).has_value());

  // The explicit length 5 keeps the bytes after the embedded null; built from the literal alone,
  // the string would end after "a".
  const std::string binary("a\0b\xff\n", 5);
  ASSERT_TRUE(files.WriteFile(path, binary));
  EXPECT_EQ(files.ReadFile(path), binary);
  ASSERT_TRUE(files.WriteFile(path, "second"));  // replaces the old content whole
  EXPECT_EQ(files.ReadFile(path), "second");
  EXPECT_EQ(FilesIn(files.DataFolder()), 1u);   // no temporary file left behind

  ASSERT_TRUE(files.Rename(path, path + ".corrupt"));
  EXPECT_FALSE(files.Exists(path));
  EXPECT_EQ(files.ReadFile(path + ".corrupt"), "second");
  EXPECT_TRUE(files.Remove(path + ".corrupt"));
  EXPECT_TRUE(files.Remove(path + ".corrupt"));  // already gone is fine
  EXPECT_FALSE(files.Rename(path, path + ".x"));  // nothing to move
}

TEST(LocalFileSystem, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  TempFolder tmp;
  LocalFileSystem files(tmp.Path());
  const std::string path = files.DataPath("prefs.dat");
  ASSERT_TRUE(files.WriteFile(path, "old content"));

  Log::Capture cap;
  {
    // 4096 bytes against a limit of 16, so the write cannot complete. The inner scope lifts the
    // limit before the checks below read the folder.
    FileSizeLimit limit(16);
    EXPECT_FALSE(files.WriteFile(path, std::string(4096, 'n')));
  }
  EXPECT_EQ(files.ReadFile(path), "old content");
  // One entry means the old file alone; an abandoned temporary would make it two.
  EXPECT_EQ(FilesIn(tmp.Path()), 1u);
  EXPECT_TRUE(cap.ContainsPrefix("[LocalFileSystem] Failed to write " + path + ": write failed"));
}

TEST(LocalFileSystem, WriteIntoAnImpossibleFolderFailsCleanly) {
  TempFolder tmp;
  LocalFileSystem files(tmp.Path());
  std::ofstream(tmp.Path() + "/plain") << "x";
  Log::Capture cap;
  // "plain" is a file, so no path below it can be created or opened.
  EXPECT_FALSE(files.WriteFile(tmp.Path() + "/plain/inside.json", "data"));
  EXPECT_TRUE(cap.ContainsPrefix("[LocalFileSystem] Failed to write "));
  // A folder where the file should be: the rename fails, nothing is lost.
  fs::create_directory(tmp.Path() + "/dir");
  std::ofstream(tmp.Path() + "/dir/keep") << "k";
  EXPECT_FALSE(files.WriteFile(tmp.Path() + "/dir", "data"));
  EXPECT_TRUE(fs::exists(tmp.Path() + "/dir/keep"));
  // The two entries are "plain" and "dir"; "keep" sits one level down and is not counted. A
  // temporary left by the failed rename would be a third.
  EXPECT_EQ(FilesIn(tmp.Path()), 2u);
}

TEST(MemoryFileSystem, FailingWritesKeepTheOldContent) {
  MemoryFileSystem files;
  const std::string path = files.DataPath("save_data.json");
  EXPECT_EQ(path, "/data/save_data.json");
  ASSERT_TRUE(files.WriteFile(path, "old"));
  files.failWrites = true;
  Log::Capture cap;
  EXPECT_FALSE(files.WriteFile(path, "new"));
  // The failed write must not have touched the stored entry, just as on disk.
  EXPECT_EQ(files.ReadFile(path), "old");
  EXPECT_TRUE(cap.ContainsPrefix("[MemoryFileSystem] Failed to write /data/save_data.json"));
}

}  // namespace
