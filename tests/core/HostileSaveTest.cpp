// A save file that is no file to read (huge, a pipe, a device) on the real file system:
// start-up goes on at once from the initial values and the next save lands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "ControllerFixture.h"
#include "platform/local/LocalFileSystem.h"
#include "platform/local/LocalPreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// Puts something that cannot be read as a normal file where the save belongs, then starts a
// controller on the real file system. Each SaveKind creates one such obstacle at the given path.
// The test expects the initial balance, the obstacle moved to a .corrupt name, and a regular save
// file after the next payment.
struct SaveKind {
  const char* name;
  std::function<void(const std::string& path)> make;
};

class HostileSave : public ::testing::TestWithParam<SaveKind> {};

TEST_P(HostileSave, IsMovedAsideUnreadAndTheNextSaveLands) {
  const fs::path dir = fixture::MakeTempDir("hostile_save");
  const std::string data = (dir / "data").string();
  fs::create_directories(data);
  const std::string path = data + "/save_data.json";
  GetParam().make(path);
  {
    LocalFileSystem files(data);
    LocalPreferenceStore prefs(files);
    Services services;
    services.files = &files;
    services.prefs = &prefs;
    // Declared after the file system and store it uses, so it is destroyed, and can still save,
    // before them.
    WordSearchController c(fixture::StandardCatalog(dir), services);
    EXPECT_EQ(c.GetCoins(), 500);
    // The status is that of the link itself. Following it would report on the device instead of
    // the moved entry.
    EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".corrupt")));
    c.AddCoins(5);
    EXPECT_TRUE(c.LastSaveOk());
  }
  // A regular file here shows that the save took the obstacle's place and was not written through
  // a link or into a pipe.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileSave,
                         ::testing::Values(SaveKind{"sparse_2_GB",
                                                    [](const std::string& p) {
                                                      std::ofstream(p).close();
                                                      // Resizing makes a sparse file on file systems that
                                                      // support it, so the test needs hardly any disk
                                                      // space.
                                                      fs::resize_file(p, 2ull << 30);
                                                    }},
                                           SaveKind{"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
                                           SaveKind{"link_to_dev_zero",
                                                    [](const std::string& p) { fs::create_symlink("/dev/zero", p); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
