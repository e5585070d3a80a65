// The game started as a desktop program: a problem at start is shown where a player who
// started it from a menu sees it (a message box as well as stderr), usage errors are told
// like the command line's, and a normal start says nothing on stderr.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "Shell.h"
#include "SdlTestSupport.h"
#include "platform/local/DataFolderLock.h"
#include "sdl/SdlFrontEnd.h"

namespace {
namespace fs = std::filesystem;

std::string GameBinary() { return std::string(WORDSEARCH_BINARY_DIR) + "/wordsearch"; }

// An environment variable changed for one scope.
class EnvFor {
 public:
  EnvFor(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvFor() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class DesktopStart : public ::testing::Test {
 protected:
  void SetUp() override {
    // ctest runs each case as a process of its own, side by side: a folder each.
    root_ = fs::path(WORDSEARCH_BINARY_DIR) / "desktop-start-test" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    StartRunFolder(root_);
  }
  void TearDown() override { Log::SetSuppressed(false); }
  // A window's run that records what it would show in a message box.
  int RunWindow(const fs::path& data) {
    AppOptions o;
    o.contentFolder = WORDSEARCH_SOURCE_DIR "/content";
    o.dataFolder = data.string();
    o.showProblem = [this](const std::string& text) { shown_.push_back(text); };
    SdlFrontEnd app(o);
    return app.Run();
  }
  fs::path root_;
  std::vector<std::string> shown_;
};

TEST_F(DesktopStart, ASecondCopySaysSoInAMessageBoxNamingTheDataFolder) {
  const fs::path data = root_ / "data";
  DataFolderLock first;
  ASSERT_EQ(first.Acquire(data.string()), DataFolderLock::Result::Locked);
  EXPECT_EQ(RunWindow(data), exit_code::kFailed);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_NE(shown_[0].find("already running"), std::string::npos) << shown_[0];
  EXPECT_NE(shown_[0].find(data.string()), std::string::npos) << shown_[0];
}

TEST_F(DesktopStart, AWindowThatCannotOpenSaysWhyInAMessageBox) {
  EnvFor driver("SDL_VIDEODRIVER", nullptr), x("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_EQ(RunWindow(root_ / "data"), exit_code::kFailed);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_NE(shown_[0].find("no display"), std::string::npos) << shown_[0];
}

TEST_F(DesktopStart, UsageErrorsAreToldLikeTheCommandLinesAndHelpNamesWhatEachOptionTakes) {
  for (const std::string args : {"--bogus", "--seed x", "--script /no/such/file --headless", "--headless",
                                  "--width 5"}) {
    const Ran r = Shell(GameBinary() + " " + args + " 2>&1");
    EXPECT_EQ(r.status, 2) << args << ": " << r.out;
    EXPECT_EQ(r.out.rfind("wordsearch: ", 0), 0u) << args << ": " << r.out;
  }
  const Ran help = Shell(GameBinary() + " --help");
  EXPECT_EQ(help.status, 0);
  for (const char* shows : {"--data DIR ", "--script FILE ", "--import FILE ", "--out,--screenshot DIR "})
    EXPECT_NE(help.out.find(shows), std::string::npos) << shows << "\n" << help.out;
}

TEST_F(DesktopStart, ANormalStartWarnsOfNothing) {
  std::ofstream(root_ / "script.txt") << "wait 2\ntap title/play\nwait 2\n";
  const Ran r = Shell(GameBinary() + " --headless --script " + (root_ / "script.txt").string() + " --out " +
                      (root_ / "out").string() + " 2>&1 >/dev/null");
  EXPECT_EQ(r.status, 0) << r.out;
  // A debug build writes its information lines there too; never a warning or an error.
  EXPECT_EQ(r.out.find(" warning "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(" error "), std::string::npos) << r.out;
}

}  // namespace
