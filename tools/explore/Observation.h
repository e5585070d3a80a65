#pragma once
// What the robot sees after a step: the screens, the popups and lists that are up, the
// buttons a player could tap (from the same tree dump-tree writes), and the game's state.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/Geometry.h"

class Game;
namespace ui {
class Node;
}

struct TapTarget {
  std::string path;  // the node's full path: `tap PATH` reaches it
  ui::Vec2 centre;
};

// A press on a button that lands somewhere a player cannot see.
struct SwallowedTap {
  std::string button;
  std::string hit;
};

struct GameState {
  std::string screen;
  int boardState = 0;
  std::vector<std::string> foundWords;
  std::vector<std::string> boardWords;  // the active board's words; empty without one
  std::string boardText;                // the board in the save file's form ("null" if none)
  // Boards started so far (kept over restarts): a seeded start may deal the very board it
  // dealt before, so the text alone cannot tell a new board.
  long long boardStarts = 0;
  int coins = 0;
  int hints = 0;
  float timeLeft = 0;
  bool timed = false;
  bool sequential = false;
  bool daily = false;  // the selected mode is the daily one
  bool useHint = false;
  std::string hintWord;
  std::string selectedBackground;
  bool featured = false;
};

struct Observation {
  GameState state;
  std::vector<std::string> displayedScreens;  // screens flagged as displayed
  std::vector<std::string> screensInView;     // screens whose node covers part of the window
  bool screensMoving = false;                 // a slide between screens is running
  std::vector<std::string> popupsUp;          // "popups/categoryUnlock", "popups/app/quit", "overlay/adOverlay"
  // Expanded drop-down lists, each with the screen its control sits on.
  std::vector<std::pair<std::string, std::string>> openLists;
  std::vector<TapTarget> taps;
  std::vector<SwallowedTap> swallowed;
  std::string background;        // the scenery shown under the screens
  std::string visibleTexts;      // every visible text, for "did anything change"
  std::vector<std::string> texts;  // the same, one per entry
  std::vector<std::string> textPaths;  // the node of each
  std::string controls;            // the state of every visible toggle and drop-down
  std::vector<std::string> selected;  // options already chosen: toggles on, selected option buttons
  bool adOnStage = false;
  // A fingerprint of what the player sees (paths, texts, flags; no positions).
  std::string Fingerprint() const;
};

Observation Observe(Game& game);
// The screen a node belongs to ("title" for screens/title/...), or empty.
std::string ScreenOf(const ui::Node& node);
