// Runs real programs of the base system (true, false, test, grep).
#include "platform/local/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"

namespace {

TEST(PosixProcessLauncher, ReportsExitStatusAndMissingPrograms) {
  PosixProcessLauncher launcher;
  EXPECT_TRUE(launcher.IsOnPath("true"));
  EXPECT_FALSE(launcher.IsOnPath("no-such-program-wordsearch"));
  EXPECT_EQ(launcher.Run({"true"}, "", 5), 0);
  EXPECT_EQ(launcher.Run({"false"}, "", 5), 1);
  EXPECT_FALSE(launcher.Run({"no-such-program-wordsearch"}, "", 5).has_value());
  EXPECT_FALSE(launcher.Launch({"no-such-program-wordsearch"}));
  EXPECT_FALSE(launcher.Run({}, "", 5).has_value());
}

TEST(PosixProcessLauncher, PassesArgumentsLiterallyAndTextOnStandardInput) {
  PosixProcessLauncher launcher;
  TempFolder tmp;
  const std::string marker = tmp.Path() + "/marker";
  // Shell syntax in an argument is just text: nothing runs it.
  const std::string tricky = "a b; touch " + marker + " $(touch " + marker + ")";
  EXPECT_EQ(launcher.Run({"test", tricky, "=", tricky}, "", 5), 0);
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(launcher.Run({"grep", "-qx", "hello world"}, "first\nhello world\n", 5), 0);
  EXPECT_EQ(launcher.Run({"grep", "-qx", "absent"}, "first\n", 5), 1);
}

TEST(PosixProcessLauncher, HelperThatIgnoresItsInputCannotKillTheGame) {
  PosixProcessLauncher launcher;
  // "true" exits without reading; writing 4 MB to it raises SIGPIPE, which must not
  // end this process.
  EXPECT_EQ(launcher.Run({"true"}, std::string(4 << 20, 'x'), 5), 0);
}

TEST(PosixProcessLauncher, LaunchedProgramsAreReaped) {
  PosixProcessLauncher launcher;
  ASSERT_TRUE(launcher.Launch({"true"}));
  for (int i = 0; i < 200 && launcher.RunningCount() > 0; ++i) {
    launcher.Reap();
    if (launcher.RunningCount() > 0) usleep(10'000);
  }
  EXPECT_EQ(launcher.RunningCount(), 0u);
}

}  // namespace
