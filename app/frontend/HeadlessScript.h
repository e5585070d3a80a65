#pragma once
// Scripts that drive the game without a player: one command per line, '#' starts a
// comment. Coordinates are reference pixels (720 x 1280); a frame is 1/60 s.
//
//   wait SECONDS            frames of 1/60 s for that long (rounded to whole frames)
//   frames N                N frames
//   down X Y | move X Y | up X Y
//   drag R1 C1 R2 C2        press on grid cell R1,C1, move there in 8 steps with a frame
//                           after each, release on R2,C2
//   tap NODE                press and release at the centre of the visible node whose
//                           name path ends with NODE, a frame after each
//   wheel X Y STEPS         the mouse wheel over X Y, STEPS notches (positive: up, what
//                           lies above comes into view), and one frame
//   key NAME                a key, and one frame for it to act: back (the device's back
//                           key, also esc), up, down, left, right, enter, space, tab,
//                           shift+tab
//   away SECONDS            the game goes to the background (focus lost, minimised) and
//                           comes back after SECONDS; the time passes in at most 600
//                           frames (of a second, longer ones for a longer absence)
//   view W H                the screen takes the shape of W x H pixels (a phone turned,
//                           a window resized): portrait or landscape, the board kept
//   restart                 the player closes the game (it saves as on a quit) and opens it
//                           again on the same data folder; the clock runs on
//   screenshot NAME         NAME.png under the output folder
//   dump-state FILE | dump-board FILE | dump-tree FILE
//
// File names are relative to the output folder and may not leave it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Geometry.h"
#include "ui/Key.h"

class Game;

struct ScriptCommand {
  enum class Kind { Frames, Down, Move, Up, Wheel, Drag, Tap, Key, Away, View, Restart, Screenshot, DumpState, DumpBoard, DumpTree };

  Kind kind = Kind::Frames;
  int line = 0;      // 1-based line in the script
  std::string text;  // the line as written, without its comment
  int frames = 0;    // Frames (wait is read as frames)
  double seconds = 0;  // Away
  ui::Vec2 point;    // Down, Move, Up, Wheel; View: the shape's width and height
  float steps = 0;   // Wheel
  int fromRow = 0, fromCol = 0, toRow = 0, toCol = 0;  // Drag
  std::string arg;   // Tap: node path; Screenshot and dumps: file relative to the output folder
  ui::Key key = ui::Key::Back;  // Key
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  // "line N: <reason>" for the first bad line; the commands before it are kept.
  std::optional<std::string> error;
  bool ok() const { return !error.has_value(); }
};

namespace headless {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kDragSteps = 8;
// A run of a day at 60 frames per second is the most one line may ask for.
constexpr long long kMaxFrames = 24LL * 3600 * 60;
// An absence passes in frames of a second, or in this many longer ones; a week at most.
constexpr int kMaxAwayFrames = 600;
constexpr double kMaxAwaySeconds = 7.0 * 24 * 3600;
// A script file is at most this large, a line at most this long; an error quotes at
// most kQuotedBytes of its line.
constexpr size_t kMaxScriptBytes = 1u << 20;
constexpr size_t kMaxLineBytes = 1000;
constexpr size_t kQuotedBytes = 80;
}  // namespace headless

ScriptParse ParseScript(std::string_view text);
// One line (without its newline); nullopt for a blank or comment line, or the reason
// the line is bad in *error.
std::optional<ScriptCommand> ParseScriptLine(std::string_view line, int lineNumber, std::string* error);

// What a script acts on: the running app, one frame at a time.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // One frame of the whole app (platform services and the game), dt in seconds.
  virtual void Frame(double dt) = 0;
  virtual void PointerDown(ui::Vec2 p) = 0;
  virtual void PointerMove(ui::Vec2 p) = 0;
  virtual void PointerUp(ui::Vec2 p) = 0;
  virtual void Wheel(ui::Vec2 /*p*/, float /*steps*/) {}
  virtual void Key(ui::Key key) = 0;
  // The app went to the background (true) or came back (false).
  virtual void AppPause(bool paused) = 0;
  virtual bool QuitRequested() const = 0;
  // Closes the game as a quit does and starts a new one on the same data folder; false
  // when this host cannot.
  virtual bool Restart() { return false; }
  // The screen takes the shape of w x h pixels.
  virtual void View(ui::Vec2 /*shape*/) {}
  // Centre of the visible node whose path ends with the given names; nullopt if none.
  virtual std::optional<ui::Vec2> NodeCentre(std::string_view pathSuffix) = 0;
  // Centre of a grid cell of the active board; nullopt without a board or cell.
  virtual std::optional<ui::Vec2> CellCentre(int row, int col) = 0;
  // Draws the current frame and writes it as a PNG; false when that failed.
  virtual bool Screenshot(const std::string& path) = 0;
  virtual std::string StateText() = 0;
  virtual std::string BoardText() = 0;
  virtual std::string TreeText() = 0;
};

struct ScriptRun {
  bool ok = true;
  std::string error;   // "line N: <reason>" when not ok
  int commandsRun = 0;
  bool quit = false;   // the game asked to quit; the rest of the script was skipped
};

// Runs the commands in order and stops at the first that fails.
ScriptRun RunScript(const std::vector<ScriptCommand>& commands, ScriptHost& host, const std::string& outFolder);

// A host over a Game. frame runs one app frame (the caller's services and Game::Step;
// Game::Step alone when empty); screenshot renders and saves the current frame; restart
// replaces the game with a fresh one on the same data folder and returns it (null: it
// could not, or restarts are not offered when restart is empty); pause tells the app it
// went to the background or came back (Game::OnApplicationPause when empty).
class GameScriptHost : public ScriptHost {
 public:
  GameScriptHost(Game& game, std::function<void(double)> frame,
                 std::function<bool(const std::string& path)> screenshot,
                 std::function<Game*()> restart = nullptr, std::function<void(bool)> pause = nullptr);

  // The game to drive after each frame, when the frame may build it anew (a session's).
  void FollowGame(std::function<Game*()> current) { current_ = std::move(current); }
  void Frame(double dt) override;
  void PointerDown(ui::Vec2 p) override;
  void PointerMove(ui::Vec2 p) override;
  void PointerUp(ui::Vec2 p) override;
  void Wheel(ui::Vec2 p, float steps) override;
  void Key(ui::Key key) override;
  void AppPause(bool paused) override;
  bool QuitRequested() const override;
  bool Restart() override;
  void View(ui::Vec2 shape) override;
  std::optional<ui::Vec2> NodeCentre(std::string_view pathSuffix) override;
  std::optional<ui::Vec2> CellCentre(int row, int col) override;
  bool Screenshot(const std::string& path) override;
  std::string StateText() override;
  std::string BoardText() override;
  std::string TreeText() override;

 private:
  Game* game_;
  std::optional<ui::Vec2> view_;
  std::function<void(double)> frame_;
  std::function<bool(const std::string&)> screenshot_;
  std::function<Game*()> restart_;
  std::function<Game*()> current_;
  std::function<void(bool)> pause_;
};
