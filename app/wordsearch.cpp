// wordsearch: the game in a window, or driven headless by a script.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/BuildDefine.h"
#include "platform/ContentFolder.h"
#include "platform/Log.h"
#include "platform/Version.h"
#include "sdl/SdlFrontEnd.h"

// Turns the command line into an AppOptions and hands it to SdlFrontEnd, whose Run result becomes
// the exit code. Defaults go into the options before parsing, so a flag that is given simply
// overwrites them. Checks that CLI11 cannot express as declared come after parsing, and the
// options are moved into the front end last.
int main(int argc, char** argv) {
  Log::SetEnabled(BuildDefine::logEnabled());

  CLI::App cli{"Word Search"};
  cli.set_version_flag("--version", version::Text("wordsearch"));
  AppOptions options;
  options.contentFolder = content_folder::Find();
  bool verbose = false;
  cli.add_flag("--verbose", verbose, "Write the informational log to stderr too (warnings and errors always are)");
  // Kept apart from options.seed so that leaving out --seed can be told from giving 0.
  uint64_t seed = 0;
  auto* headless = cli.add_flag("--headless", options.headless, "Run without a display, driven by --script");
  auto* script = cli.add_option("--script", options.scriptPath, "Script of input, waits and screenshots")
                     ->check(CLI::ExistingFile);
  cli.add_option("--out,--screenshot", options.outFolder, "Folder for screenshots and dumps (default: .)");
  auto* seedOpt = cli.add_option("--seed", seed, "Seed that makes the whole run repeatable");
  cli.add_option("--content", options.contentFolder, "Content folder")->check(CLI::ExistingDirectory);
  cli.add_option("--data", options.dataFolder,
                 "Data folder for the save file and preferences (default: the user's data folder; "
                 "headless: a fresh temporary one)");
  cli.add_option("--width", options.windowWidth, "Window width")->check(CLI::Range(200, 8192));
  cli.add_option("--height", options.windowHeight, "Window height")->check(CLI::Range(200, 8192));
  cli.add_flag("--frame-stats", options.frameStats, "Log the frames stepped and drawn each second");
  cli.add_option("--import", options.importPath, "A word list of your own to add (one word per line, UTF-8)");
  cli.add_option("--name", options.importName, "The name of the imported list (default: the file's name)");
  // Covers a script without --headless; the opposite case is tested by hand after parsing.
  script->needs(headless);
  // Returns from main here on --help, --version or a bad argument, so no window is opened.
  CLI11_PARSE(cli, argc, argv);
  if (verbose) Log::SetInfoMode(Log::InfoMode::Always);
  if (options.headless && options.scriptPath.empty()) {
    std::fprintf(stderr, "wordsearch: --headless needs --script FILE\n");
    return exit_code::kFailed;
  }
  // Tests whether the option appeared, not its value, so --seed 0 counts.
  if (*seedOpt) options.seed = seed;

  SdlFrontEnd app(std::move(options));
  return app.Run();
}
