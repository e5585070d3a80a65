#pragma once
// The rules every step of the robot explorer must keep. Each rule has a short id; a
// broken rule is a Violation with the id and what was seen.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Observation.h"

class ExploreApp;

struct Violation {
  std::string rule;
  std::string detail;
};

// What the step did, as the checks need it.
struct StepInfo {
  enum class Kind { Tap, Drag, Back, Wait, Away, Restart, Turn } kind = Kind::Wait;
  std::string target;      // Tap: the node's path
  bool settled = false;    // the step ended with a wait long enough for its effects
  bool realWord = false;   // Drag: over a word of the board
  int row = -1, col = -1;  // Drag: the first cell
};

class Invariants {
 public:
  struct Rule {
    const char* id;
    const char* what;
  };
  // Every rule, for --list-rules and the closing report.
  static const std::vector<Rule>& Rules();

  explicit Invariants(ExploreApp& app);

  // Before a step: what it started from.
  void BeforeStep(const Observation& before, const StepInfo& step);
  // Before and after every frame: the cheap rules (balances, the timed clock; what holds
  // the clock is read just before the frame, after the input that came between frames).
  void BeforeFrame();
  void AfterFrame();
  // After a restart built the new game.
  void AfterRestart();
  // After the step: every rule.
  std::vector<Violation> AfterStep(const Observation& after);

 private:
  void Add(const std::string& rule, std::string detail);
  void CheckScreens(const Observation& o);
  void CheckPopups(const Observation& o);
  void CheckTaps(const Observation& o);
  void CheckBalances(const Observation& o);
  void CheckBoard(const Observation& o);
  void CheckRestart(const Observation& o);
  void CheckFlow(const Observation& o);
  void CheckTexts(const Observation& o);
  void CheckBackAndBoard(const Observation& o);
  void CheckAwardsAndHowTo(const Observation& o);

  ExploreApp& app_;
  std::vector<Violation> found_;
  std::set<std::string> seenThisStep_;
  Observation before_;
  StepInfo step_;
  // Popup -> the screen it was first seen over.
  std::map<std::string, std::string> popupOwner_;
  // The timed clock, frame by frame.
  std::optional<float> clockBefore_;
  bool clockHeld_ = false;
  int heldRunFrames_ = 0;  // frames in a row the clock ran while held
  float heldRunFrom_ = 0;
  std::string clockHolder_;
  // The last tap: where it was made and when (game seconds).
  std::string lastTapScreen_;
  std::string lastTapTarget_;
  double lastTapAt_ = -1e9;
  double now_ = 0;  // game seconds since the session began
  std::optional<double> guardUpSince_;
  bool howToBefore_ = false;    // the first board's how-to showed before the step
  bool dragReachedGrid_ = false;  // the step's drag starts on a letter the grid takes
  int boardsFinishedBefore_ = 0;  // the clear sheet a self-closed advertisement leaves
  double stepStartedAt_ = 0;
  bool dailyPlayWasPending_ = false;
  // A pending restore check: the state the last restart should bring back.
  std::optional<GameState> beforeRestart_;
  // The daily screen's PLAY was pressed and no board has started since.
  bool dailyPlayPending_ = false;
  // "Start the new one" was answered and its board has not started yet (the daily screen
  // waits a moment when a reward is due): the board in play goes when it starts.
  bool newBoardChosen_ = false;
  // The hint paid for and the board it was paid on.
  std::string hintWord_;
  std::string hintBoard_;
  long long hintBoardStarts_ = 0;
  // Boards started since the data folder was fresh; whether one brought an interstitial.
  int boardsStarted_ = 0;
  int firstBoardSteps_ = 0;  // steps left in which the first board's advertisement would show
  // Screen -> the screen it was last opened from (not by going back).
  std::map<std::string, std::string> opener_;
  // Rewards of once-a-period buttons: button -> game time it last paid.
  std::map<std::string, double> paidAt_;
  std::set<std::string> corruptSeen_;
  // What the game had open over the screen before the step, topmost first.
  std::vector<std::string> openBefore_;
};
