// Files that are not what they claim: folders, pipes, devices, dangling links, huge or
// sparse files; an unusable data folder; temporary files left by killed runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "platform/local/DataFolderLock.h"
#include "platform/local/DataLogSink.h"
#include "platform/local/LocalFileSystem.h"

namespace {

namespace fs = std::filesystem;

struct ReadCase {
  // Also becomes the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Gets a path in a fresh folder where nothing exists yet, so mkfifo and the link calls find the
  // name free.
  std::function<void(const std::string& path)> make;
  const char* problemStart;  // empty: the read succeeds
};

class HostileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(HostileRead, OnlyARegularFileWithinTheLimitIsRead) {
  TempFolder tmp;
  const std::string path = tmp.Path() + "/f";
  GetParam().make(path);
  // Each case ends at once: a FIFO is not waited on, a device or a sparse file not read.
  const RegularFileRead r = ReadRegularFile(path, 1u << 20);
  // The full 1 MiB must come back: a reader that cut the text short at some smaller size would
  // fail here.
  if (*GetParam().problemStart == '\0') {
    ASSERT_TRUE(r.text.has_value()) << r.problem;
    EXPECT_EQ(r.text->size(), 1u << 20);
  } else {
    // A refused read gives no text at all, not a part of it. Only the start of the reason is
    // compared, so the cases need not spell out the rest.
    EXPECT_FALSE(r.text.has_value());
    EXPECT_TRUE(r.problem.starts_with(GetParam().problemStart)) << r.problem;
  }
}

// The limit itself is allowed: 1 << 20 is 1048576 bytes and is read, while 1048577 is refused. The
// links show that what they lead to decides: a link to a device is no regular file, and one to
// nothing counts as not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileRead,
    ::testing::Values(
        ReadCase{"at_the_limit", [](const std::string& p) { std::ofstream(p) << std::string(1u << 20, 'a'); }, ""},
        ReadCase{"one_byte_over", [](const std::string& p) { std::ofstream(p) << std::string((1u << 20) + 1, 'a'); },
                 "is 1048577 bytes; at most 1 MiB"},
        ReadCase{"sparse_40_GB",
                 [](const std::string& p) {
                   // resize_file needs an existing file, so an empty one is made first. Growing it
                   // writes no data, and 40 << 30 gives the 42949672960 bytes of the message; the
                   // ull matters because that number does not fit in an int.
                   std::ofstream(p).close();
                   fs::resize_file(p, 40ull << 30);
                 },
                 "is 42949672960 bytes"},
        ReadCase{"folder", [](const std::string& p) { fs::create_directory(p); }, "is a folder"},
        ReadCase{"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, "is not a regular file"},
        ReadCase{"link_to_dev_zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
                 "is not a regular file"},
        ReadCase{"dangling_link", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }, "file not found"},
        ReadCase{"missing", [](const std::string&) {}, "file not found"}),
    [](const auto& info) { return std::string(info.param.name); });

// The data folder's own cases, refused before the game starts.
struct FolderCase {
  const char* name;
  std::function<std::string(const std::string& root)> make;  // gives the data folder
  // Looked for anywhere in the message, so more text may follow it.
  const char* problemEnd;
};

class UnusableDataFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UnusableDataFolder, IsRefusedWithAClearReason) {
  TempFolder tmp;
  const std::string folder = GetParam().make(tmp.Path());
  LocalFileSystem files(folder);
  std::string problem;
  // The names passed in are checked too: in the third case the folder itself is usable, but a
  // folder sits where save_data.json belongs.
  EXPECT_FALSE(files.Prepare({"save_data.json", "prefs.dat"}, &problem));
  // Compared with DataFolder() and not with the path passed in, so the test holds whatever form
  // the class gives that path.
  EXPECT_TRUE(problem.starts_with("the data folder " + files.DataFolder() + " cannot be used: ")) << problem;
  EXPECT_TRUE(problem.find(GetParam().problemEnd) != std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableDataFolder,
    ::testing::Values(
        FolderCase{"a_file",
                   [](const std::string& root) {
                     std::ofstream(root + "/file") << "x";
                     return root + "/file";
                   },
                   "it is not a folder"},
        FolderCase{"under_a_file",
                   [](const std::string& root) {
                     // A plain file is a parent in this path, so no folder can be made below it,
                     // not even by root.
                     std::ofstream(root + "/file") << "x";
                     return root + "/file/data";
                   },
                   "it cannot be created"},
        FolderCase{"save_file_is_a_folder",
                   [](const std::string& root) {
                     // Makes both the data folder and, inside it, a folder with the save file's
                     // name.
                     fs::create_directories(root + "/data/save_data.json");
                     return root + "/data";
                   },
                   "save_data.json is a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolder, AFolderThatTakesNoWriteIsRefused) {
  TempFolder tmp;
  // The folder does not exist yet. Making it is not stopped by the file size limit set below, so
  // the refusal has to come from writing a file.
  LocalFileSystem files(tmp.Path() + "/data");
  // A full disk, and for root (who ignores permissions) the only way to refuse a write.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Writing beyond the size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored, the write fails with an error instead, and Prepare can report it.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit drops to 0. The hard limit stays, because without privileges a lowered
  // hard limit could not be raised again.
  rlimit none{0, old.rlim_max};
  setrlimit(RLIMIT_FSIZE, &none);
  std::string problem;
  const bool ok = files.Prepare({}, &problem);
  // The limit holds for the whole process, so it is lifted before the checks: a failure message
  // going to a file, or a later test, could not be written otherwise.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(problem.ends_with("nothing can be written there (see the log)")) << problem;
}

TEST(DataFolder, StaleTemporariesGoAndATakenNameIsNoSkippedSave) {
  TempFolder tmp;
  const std::string data = tmp.Path() + "/data";
  fs::create_directories(data);
  const std::string save = data + "/save_data.json";
  std::ofstream(save) << "kept";
  std::ofstream(save + ".tmp-123-1") << "left by a killed run";
  // prefs.dat is not among the names given to Prepare below, yet its temporary has to go as well.
  std::ofstream(data + "/prefs.dat.tmp-9-4") << "also";
  LocalFileSystem files(data);
  std::string problem;
  ASSERT_TRUE(files.Prepare({"save_data.json"}, &problem)) << problem;
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(data)) left.push_back(e.path().filename().string());
  // The whole listing is compared, so Prepare may not leave a trial file of its own behind either.
  EXPECT_EQ(left, std::vector<std::string>{"save_data.json"});

  // The name the next write would take is already there (pids repeat in containers).
  for (int n = 1; n <= 3; ++n) std::ofstream(save + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)) << "x";
  // With this process's pid and the numbers 1 to 3 taken, the write must still find a way to save
  // and not give up on the first clash.
  ASSERT_TRUE(files.WriteFile(save, "new"));
  EXPECT_EQ(files.ReadFile(save), "new");
}

TEST(DataFolder, UnreadableFilesAreRefusedUnreadAndLogged) {
  TempFolder tmp;
  LocalFileSystem files(tmp.Path());
  const std::string path = files.DataPath("save_data.json");
  std::ofstream(path).close();
  // One byte over the limit: 8 MiB is 8388608, so the log line below names 8388609.
  fs::resize_file(path, LocalFileSystem::MaxFileBytes + 1);
  Log::Capture cap;
  EXPECT_FALSE(files.ReadFile(path).has_value());
  EXPECT_TRUE(cap.ContainsPrefix("[LocalFileSystem] Cannot read " + path + ": it is 8388609 bytes; at most 8 MiB"));
}

}  // namespace

namespace {

// Every file the game opens in its data folder, with a link in its place pointing out of
// the folder: nothing is read through it, and the outside file is left as it was.
TEST(DataFolder, NoFileOfTheFolderIsOpenedThroughALink) {
  TempFolder tmp;
  const std::string data = tmp.Path() + "/data", outside = tmp.Path() + "/outside.txt";
  fs::create_directories(data);
  const std::string precious = "a file of the player's, outside the data folder\n";
  std::ofstream(outside) << precious;
  // Puts a link to the outside file in place of whatever has that name. fs::remove does not mind a
  // missing file, so this works whether or not an earlier step made one.
  auto linkAt = [&](const std::string& name) {
    fs::remove(data + "/" + name);
    fs::create_symlink(outside, data + "/" + name);
    return data + "/" + name;
  };
  // Reads the file afresh at each call, so every check sees what is on the disk at that moment.
  auto outsideText = [&] {
    std::ifstream in(outside);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  DataFolderLock lock;
  linkAt(DataFolderLock::kFileName);
  // The lock file takes the holder's pid, so opening it through the link could overwrite the
  // outside file. The refusal counts as Failed, not as HeldElsewhere.
  EXPECT_EQ(lock.Acquire(data), DataFolderLock::Result::Failed);
  EXPECT_NE(lock.Problem().find("symbolic link"), std::string::npos) << lock.Problem();
  EXPECT_EQ(outsideText(), precious);

  std::string problem;
  EXPECT_FALSE(DataLogSink::Open(linkAt("wordsearch.log"), 1024, &problem));
  EXPECT_NE(problem.find("symbolic link"), std::string::npos) << problem;
  EXPECT_EQ(outsideText(), precious);

  LocalFileSystem files(data);
  const std::string save = linkAt("save_data.json");
  {
    Log::Capture capture;
    EXPECT_FALSE(files.ReadFile(save));
    EXPECT_TRUE(capture.ContainsPrefix("[LocalFileSystem] Cannot read " + save + ": it is a symbolic link"));
  }
  EXPECT_TRUE(files.Exists(save));  // there, so it is moved aside rather than written through
  // The write must replace the link itself: afterwards the name is no longer a link, and the
  // outside text is unchanged.
  ASSERT_TRUE(files.WriteFile(save, "new"));
  EXPECT_FALSE(fs::is_symlink(save));
  EXPECT_EQ(outsideText(), precious);
}

TEST(DataFolder, TheLogIsKeptSmallWithTheLinesBeforeBeside) {
  TempFolder tmp;
  std::string problem;
  auto sink = DataLogSink::Open(tmp.Path() + "/wordsearch.log", 200, &problem);
  ASSERT_TRUE(sink) << problem;
  Log::SetFileSink(sink);
  // Each message has 41 characters, so ten make at least 410 bytes and pass the limit of 200 more
  // than once.
  for (int i = 0; i < 10; ++i) Log::Warning("line {} of the log, long enough to fill it", i);
  // Log keeps the sink for the whole process, so it is taken out before the test ends; otherwise
  // later tests would log into this folder.
  Log::SetFileSink(nullptr);
  std::ifstream now(tmp.Path() + "/wordsearch.log"), before(tmp.Path() + "/wordsearch.1.log");
  const std::string a(std::istreambuf_iterator<char>(now), {}), b(std::istreambuf_iterator<char>(before), {});
  EXPECT_NE(a.find("line 9 of the log"), std::string::npos) << a;
  // Which line came last before the change of files depends on the full length of a written line,
  // so either of two is accepted.
  EXPECT_TRUE(b.find("line 7 of the log") != std::string::npos || b.find("line 8 of the log") != std::string::npos)
      << b;
  // The limit is checked for the current file alone, not for both together.
  EXPECT_LE(a.size(), 200u);
}

}  // namespace

namespace {

TEST(DataFolder, WithoutHomeTheAccountsHomeFolderIsUsedWhereverTheGameStarts) {
  // getenv gives null for an unset variable, and a std::string must not be built from null, hence
  // the check first.
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  const fs::path oldCwd = fs::current_path();
  unsetenv("HOME");
  setenv("XDG_DATA_HOME", "relative/folder", 1);  // not absolute: as good as none
  const std::string here = LocalFileSystem::DefaultDataFolder("org", "app");
  // The second call runs from another working folder; a path built on the current folder would
  // differ from the first.
  fs::current_path("/tmp");
  const std::string there = LocalFileSystem::DefaultDataFolder("org", "app");
  fs::current_path(oldCwd);
  // The variables are put back before the checks, since a failed ASSERT leaves the test at once.
  // HOME needs no else branch because it is already unset, while XDG_DATA_HOME was given a value
  // above.
  if (!oldHome.empty()) setenv("HOME", oldHome.c_str(), 1);
  if (!oldXdg.empty()) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(here, there);
  ASSERT_FALSE(here.empty());
  EXPECT_EQ(here.front(), '/') << here;
  EXPECT_TRUE(here.ends_with("/.local/share/org/app")) << here;
}

}  // namespace
