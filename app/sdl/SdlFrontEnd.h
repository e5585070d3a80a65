#pragma once
// The SDL front end: the window (or, headless, a software renderer on a 720 x 1280
// surface), the canvas, the events and the frame loop. The services come from the desktop
// services builder, the game and the script runner from the shared front-end parts.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct AppOptions {
  // Headless: SDL's dummy video driver, a software renderer, a script instead of a player.
  bool headless = false;
  std::string scriptPath;
  std::string outFolder = ".";
  // Makes the run repeatable: the game's draws, the ad stage and (headless) the clock.
  std::optional<uint64_t> seed;
  std::string contentFolder;
  // The data folder (save file, preferences). Empty: SDL's preference path for a window,
  // a fresh temporary folder (removed afterwards) for a headless run.
  std::string dataFolder;
  // A player's own word list to import at start-up, and its name (empty: the file's).
  std::string importPath;
  std::string importName;
  // The window's size; 0: where the player left it, else fitted to the display.
  int windowWidth = 0;
  int windowHeight = 0;
  // The screen's dots per inch, in place of the display's (0: ask the display).
  float dpi = 0;
  // Logs, once a second, how many frames were stepped and drawn (for scripts/idle-cost).
  bool frameStats = false;
  // Where a window's run tells the player why it cannot start, besides stderr: someone
  // who started it from a desktop menu sees no terminal. Empty: an SDL message box (a
  // headless run tells stderr only).
  std::function<void(const std::string&)> showProblem;
};

namespace exit_code {
constexpr int kOk = 0;
constexpr int kFailed = 1;          // SDL could not start, or the script stopped with an error
constexpr int kBadContent = 2;      // the catalog has faults
constexpr int kUsage = 2;           // a wrong command line
}  // namespace exit_code

class SdlFrontEnd {
 public:
  explicit SdlFrontEnd(AppOptions options);
  ~SdlFrontEnd();
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  // Runs the game (or the script) to the end; the process exit code.
  int Run();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
