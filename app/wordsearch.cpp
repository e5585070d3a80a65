// wordsearch: the game in a window, or driven headless by a script.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/BuildDefine.h"
#include "platform/ContentFolder.h"
#include "platform/Log.h"
#include "platform/Version.h"
#include "sdl/SdlFrontEnd.h"

namespace {
// A check that adds nothing to the option's name in --help: "--data DIR", not "DIR:DIR".
CLI::Validator Quiet(CLI::Validator v) { return v.description(""); }
}  // namespace

// Options are bound to variables first, filled in by the parse, checked by hand where the parser
// can't, and then handed to the front end, whose result becomes the exit code. A variable bound to
// an option keeps its earlier value when the option isn't given, so the values set before the
// parse are the defaults.
int main(int argc, char** argv) {
  Log::SetEnabled(BuildDefine::logEnabled());

  CLI::App cli{"Word Search"};
  cli.set_version_flag("--version", version::Text("wordsearch"));
  AppOptions options;
  // Found before --content is bound, so it stands unless the option replaces it. The
  // ExistingDirectory check runs only on a value from the command line, not on this default.
  options.contentFolder = content_folder::Find();
  bool verbose = false;
  cli.add_flag("--verbose", verbose, "Write the informational log to stderr too (warnings and errors always are)");
  uint64_t seed = 0;
  auto* headless = cli.add_flag("--headless", options.headless, "Run without a display, driven by --script");
  auto* script = cli.add_option("--script", options.scriptPath, "Script of input, waits and screenshots")
                     ->check(Quiet(CLI::ExistingFile))
                     ->type_name("FILE");
  cli.add_option("--out,--screenshot", options.outFolder, "Folder for screenshots and dumps (default: .)")
      ->type_name("DIR");
  auto* seedOpt = cli.add_option("--seed", seed, "Seed that makes the whole run repeatable")->type_name("N");
  cli.add_option("--content", options.contentFolder, "Content folder")->check(Quiet(CLI::ExistingDirectory))->type_name("DIR");
  cli.add_option("--data", options.dataFolder,
                 "Data folder for the save file and preferences (default: $XDG_DATA_HOME/wordsearch/wordsearch, "
                 "else ~/.local/share/wordsearch/wordsearch; headless: a fresh temporary one)")
      ->type_name("DIR");
  cli.add_option("--width", options.windowWidth, "Window width, 200 to 8192")->check(Quiet(CLI::Range(200, 8192)))->type_name("PIXELS");
  cli.add_option("--height", options.windowHeight, "Window height, 200 to 8192")->check(Quiet(CLI::Range(200, 8192)))->type_name("PIXELS");
  cli.add_option("--dpi", options.dpi, "The screen's dots per inch (a headless run as a phone: 320)")
      ->check(Quiet(CLI::Range(20.0, 2000.0)))
      ->type_name("DOTS");
  cli.add_flag("--frame-stats", options.frameStats, "Log the frames stepped and drawn each second");
  cli.add_option("--import", options.importPath, "A word list of your own to add (one word per line, UTF-8)")
      ->type_name("FILE");
  cli.add_option("--name", options.importName, "The name of the imported list (default: the file's name)")
      ->type_name("TEXT");
  // Ties one way only: --script without --headless is a parse error. The reverse, --headless
  // without --script, is tested after the parse.
  script->needs(headless);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help and version requests arrive as exceptions derived from CLI::ParseError, so their
    // handlers must come before the general one, which would report them as usage errors. The exit
    // call prints the requested text and returns 0.
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // The same form and exit code as wordsearch-cli's.
    std::fprintf(stderr, "wordsearch: %s\nRun 'wordsearch --help' for the options.\n", e.what());
    return exit_code::kUsage;
  }
  if (verbose) Log::SetInfoMode(Log::InfoMode::Always);
  if (options.headless && options.scriptPath.empty()) {
    std::fprintf(stderr, "wordsearch: --headless needs --script FILE\nRun 'wordsearch --help' for the options.\n");
    return exit_code::kUsage;
  }
  // Tests whether the option was given, not its value, so --seed 0 counts as a seed. Without the
  // option, options.seed is left as AppOptions sets it.
  if (*seedOpt) options.seed = seed;

  SdlFrontEnd app(std::move(options));
  return app.Run();
}
