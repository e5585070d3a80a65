// The robot explorer's rules, checked after every frame (the cheap ones) and every step.
#include "Invariants.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <string_view>

#include <fmt/format.h>

#include "ExploreApp.h"
#include "core/WordSearchController.h"
#include "platform/IGameServices.h"
#include "platform/Utf.h"
#include "ui/CanvasGroup.h"
#include "ui/PointerHandlers.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "playfield/CharacterGrid.h"
#include "playfield/WordList.h"
#include "playfield/WordListItem.h"
#include "popups/AdOverlay.h"
#include "screens/Game.h"
#include "screens/UIScreenController.h"
#include "screens/UIScreenGame.h"

namespace {

using BoardState = catalog::BoardState;

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

std::string Join(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += (out.empty() ? "" : ", ") + s;
  return out.empty() ? "none" : out;
}

// Popups that belong to one screen whoever opened them.
const std::map<std::string, std::vector<std::string>>& PopupScreens() {
  static const std::map<std::string, std::vector<std::string>> table = {
      {"popups/tutorial", {"game"}},
      {"popups/app/pauseMenu", {"game"}},
      {"popups/youWin", {"game"}},
      {"popups/youWinSequential", {"game"}},
      {"popups/categoryUnlock", {"modedetail"}},
      {"popups/charUnlockPrice", {"pickchar"}},
      {"popups/newChar", {"pickchar"}},
      {"popups/newcomer", {"pickchar"}},
  };
  return table;
}

// Popups over the whole app: they may stay up while the screen beneath changes.
bool AppWide(const std::string& popup) {
  return popup == "popups/app/quit" || popup == "popups/app/noAds" || popup == "popups/app/review" ||
         popup.starts_with("overlay/");
}

// Buttons a tap may leave unchanged, and why: a path (a trailing * takes any rest) and,
// where the button is inert only sometimes, when.
struct Inert {
  const char* path;
  bool (*when)(const GameState&);
  const char* why;
};
bool Always(const GameState&) { return true; }
const std::vector<Inert>& InertButtons() {
  static const std::vector<Inert> table = {
      {"overlay/adOverlay/card/houseAd/install", Always, "opens the advertised page in the browser: none headless"},
      {"overlay/adOverlay/card/offerWall/offer*", Always, "opens the offer in the browser: none headless"},
      {"screens/modedaily/rewards/days/day*", Always, "a day's tile claims only while it holds the claim"},
      {"screens/modedaily/debug/*", Always, "the debug build's reward clock controls: nothing shows once a reward is due"},
      {"key *", Always, "a key of a replayed script may only move the keyboard focus"},
      {"screens/game/hints", [](const GameState& s) { return s.useHint || s.boardState != 2; },
       "a hint is already shown, or no board is in play"},
  };
  return table;
}
bool DocumentedInert(const std::string& path, const GameState& before) {
  for (const Inert& i : InertButtons()) {
    const std::string p = i.path;
    const bool match = p.ends_with("*") ? path.starts_with(p.substr(0, p.size() - 1)) : path == p;
    if (match && i.when(before)) return true;
  }
  return false;
}

// Buttons that pay once a period, with the shortest period between payments (seconds).
const std::map<std::string, double>& OncePerPeriod() {
  static const std::map<std::string, double> table = {
      {"screens/title/bottom/giftCard", 60.0},
      {"screens/modedaily/rewards/claim", 3600.0},
      {"popups/newcomer/content/panel/collect", 1e12},
  };
  return table;
}

UIScreenGame* GameScreen() {
  if (!UIScreenController::Exists()) return nullptr;
  for (UIScreen* s : UIScreenController::Instance().uiScreens)
    if (s->id == "game") return dynamic_cast<UIScreenGame*>(s);
  return nullptr;
}

bool HowToShown(ExploreApp& app) {
  const ui::Node* n = app.GetGame().Root().FindPath("screens/game/howTo");
  return n && n->ActiveInHierarchy();
}

// The timed clock is held while the game screen is not the one shown, the app is in the
// background, or a popup is up over it.
std::string ClockHolder(ExploreApp& app) {
  if (app.Paused()) return "the app in the background";
  UIScreenGame* g = GameScreen();
  if (!g || !g->IsDisplayed) return "another screen";
  ui::Node& root = app.GetGame().Root();
  for (ui::Node* layer : {root.Find("popups"), root.FindPath("popups/app"), root.Find("overlay")}) {
    if (!layer) continue;
    for (size_t i = 0; i < layer->ChildCount(); ++i) {
      const ui::Node& p = *layer->Child(i);
      if (p.Name() == "app" || p.Name() == "tapGuard" || !p.ActiveInHierarchy() || ui::EffectiveAlpha(p) <= 0)
        continue;
      const ui::CanvasGroup* cg = p.Get<ui::CanvasGroup>();
      if (cg && cg->enabled && !cg->blocksRaycasts) continue;
      return "the popup " + p.Path();
    }
  }
  return {};
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

const std::vector<Invariants::Rule>& Invariants::Rules() {
  static const std::vector<Rule> rules = {
      {"one-screen", "exactly one screen is displayed, and only it is in view once a slide ends"},
      {"popup-owner", "no popup or list of another screen is up over the current one"},
      {"swallowed-tap", "no press on a visible button lands on a node the player cannot see"},
      {"inert-tap", "a tap on a visible, interactable button changes something (or is listed as inert)"},
      {"balance-range", "coins and hints stay within 0 and 2^31 - 1"},
      {"reward-once", "a once-a-period reward is paid once in its period"},
      {"board-grid", "the grid, the word list and the found count show the controller's board"},
      {"board-in-play", "the game screen is up only with a board being made, in play, done or timed out"},
      {"clock-held", "the timed clock does not run while a popup, another screen or the background holds it"},
      {"restart-restores", "a restart brings back the coins, hints, board and found words that were saved"},
      {"restart-continue", "after a restart with a board in play the title offers to continue it"},
      {"save-loads", "the save file always loads (nothing is moved aside as corrupt)"},
      {"daily-board", "PLAY on the daily screen starts a daily board"},
      {"screen-unasked", "a wait does not change the screen unless the screen it is on asked for it"},
      {"back-target", "Back leads into a board only from a screen that was opened from it"},
      {"background-in-play", "the game screen shows the scenery of the selected background"},
      {"hint-kept", "a paid hint stays marked until its word is found"},
      {"first-board-ad", "a new player's first board starts without an advertisement"},
      {"drag-reaches-grid", "a press on a cell of the grid reaches the grid"},
      {"upper-case", "words of the board are shown in upper case"},
      {"countdown", "no countdown reads 00:00:00"},
      {"script", "every command the robot chose runs (the node it saw is there)"},
      {"back-closes-first", "the back key with a list or popup open closes it and leaves the screen alone"},
      {"board-kept", "a board with found words is never replaced or ended unless the player chose it"},
      {"awards-reported", "with the game services signed in, every award whose count reached its mark is on record"},
      {"how-to", "the first board's how-to shows once, on a newcomer's board, until the first drag; that board is Easy"},
  };
  return rules;
}

Invariants::Invariants(ExploreApp& app) : app_(app) {}

void Invariants::Add(const std::string& rule, std::string detail) {
  if (!seenThisStep_.insert(rule).second) return;
  found_.push_back({rule, std::move(detail)});
}

void Invariants::BeforeStep(const Observation& before, const StepInfo& step) {
  before_ = before;
  step_ = step;
  openBefore_.clear();
  if (const nlohmann::json s = app_.GetGame().DumpState(); s.contains("popups"))
    for (const auto& name : s["popups"]) openBefore_.push_back(name.get<std::string>());
  stepStartedAt_ = now_;
  howToBefore_ = HowToShown(app_);
  dragReachedGrid_ = false;
  boardsFinishedBefore_ = app_.GetGame().Controller().GetPlayCount(catalog::PlayCountType::Result, "CompleteGameCount");
  dailyPlayWasPending_ = dailyPlayPending_;
  if (step.kind == StepInfo::Kind::Tap || step.kind == StepInfo::Kind::Back) {
    lastTapScreen_ = before.state.screen;
    lastTapTarget_ = step.kind == StepInfo::Kind::Back ? std::string("the back key") : step.target;
    lastTapAt_ = now_;
    if (step.target == "screens/modedaily/continue") dailyPlayPending_ = true;
  }
  if (step.kind == StepInfo::Kind::Restart) beforeRestart_ = before.state;
  // Once the board has slid in and nothing (a popup, an open list) lies over it.
  if (step.kind == StepInfo::Kind::Drag && before.state.screen == "game" && before.popupsUp.empty() &&
      before.openLists.empty() && !before.screensMoving) {
    Game& game = app_.GetGame();
    if (auto centre = game.GridCellCenter(step.row, step.col)) {
      const ui::Node* hit = game.HitTest(*centre);
      // A node that hands its drags on to the grid (the greeting bubble) reaches it too.
      const ui::Node* reached = hit;
      for (const ui::Node* n = hit; n; n = n->Parent())
        if (const auto* h = n->Get<ui::PointerHandlers>(); h && (h->PointerKinds() & ui::pointer::kDrag)) {
          if (h->dragsForwardedTo) reached = h->dragsForwardedTo;
          break;
        }
      const std::string path = hit ? hit->Path() : std::string("nothing");
      dragReachedGrid_ = reached && reached->Path().starts_with("screens/game/grid");
      // For a moment after an advertisement closed by itself its clear sheet takes every
      // press, on purpose; a sheet that stays longer is a fault.
      constexpr double kFrameSlack = 0.1;
      const double guardAge = guardUpSince_ ? now_ - *guardUpSince_ : 0;
      if (path == "overlay/tapGuard") {
        if (!guardUpSince_ || guardAge > AdOverlay::kTapGuardSeconds + kFrameSlack)
          Add("drag-reaches-grid", fmt::format("the press on cell {},{} lands on the tap guard, up for {:.2f} s",
                                               step.row, step.col, guardAge));
      } else if (!reached || !reached->Path().starts_with("screens/game/grid")) {
        Add("drag-reaches-grid", fmt::format("the press on cell {},{} lands on {}", step.row, step.col, path));
      }
    }
  }
}

void Invariants::AfterRestart() {
  popupOwner_.clear();
  newBoardChosen_ = false;
  guardUpSince_.reset();
}

void Invariants::BeforeFrame() {
  WordSearchController& c = app_.GetGame().Controller();
  const bool running = c.IsTimedMode() && c.ActiveBoardState() == BoardState::BoardActive;
  clockBefore_ = running ? std::optional<float>(c.TimeLeft()) : std::nullopt;
  clockHolder_ = running ? ClockHolder(app_) : std::string();
  clockHeld_ = !clockHolder_.empty();
}

void Invariants::AfterFrame() {
  WordSearchController& c = app_.GetGame().Controller();
  now_ = app_.Seconds();
  const ui::Node* guard = app_.GetGame().Root().FindPath("overlay/tapGuard");
  if (!guard || !guard->ActiveInHierarchy()) guardUpSince_.reset();
  else if (!guardUpSince_) guardUpSince_ = now_;
  const long long coins = c.GetCoins(), hints = c.GetHints();
  if (coins < 0 || coins > INT_MAX || hints < 0 || hints > INT_MAX)
    Add("balance-range", fmt::format("coins {} hints {}", coins, hints));

  // A holder that goes within the frame (an advertisement's card leaves a frame after the
  // advertisement ends) is not a fault; the clock running on under it is.
  const float t = c.TimeLeft();
  const bool ranHeld = clockBefore_ && clockHeld_ && t < *clockBefore_ - 1e-4f;
  if (!ranHeld) {
    heldRunFrames_ = 0;
    return;
  }
  if (heldRunFrames_++ == 0) heldRunFrom_ = *clockBefore_;
  if (heldRunFrames_ == 2)
    Add("clock-held", fmt::format("the clock ran from {:.2f} to {:.2f} s while held by {}", heldRunFrom_, t,
                                  clockHolder_));
}

std::vector<Violation> Invariants::AfterStep(const Observation& o) {
  CheckScreens(o);
  CheckPopups(o);
  CheckTaps(o);
  CheckBalances(o);
  CheckBoard(o);
  CheckRestart(o);
  CheckFlow(o);
  CheckTexts(o);
  CheckBackAndBoard(o);
  CheckAwardsAndHowTo(o);
  std::vector<Violation> out = std::move(found_);
  found_.clear();
  seenThisStep_.clear();
  return out;
}

void Invariants::CheckScreens(const Observation& o) {
  if (o.displayedScreens.size() != 1)
    Add("one-screen", fmt::format("displayed screens: {}", Join(o.displayedScreens)));
  else if (!o.screensMoving && step_.settled && o.screensInView != o.displayedScreens)
    Add("one-screen", fmt::format("{} is displayed but in view are: {}", o.displayedScreens.front(),
                                  Join(o.screensInView)));
}

void Invariants::CheckPopups(const Observation& o) {
  const std::string& screen = o.state.screen;
  for (auto it = popupOwner_.begin(); it != popupOwner_.end();)
    it = Has(o.popupsUp, it->first) ? std::next(it) : popupOwner_.erase(it);
  for (const std::string& p : o.popupsUp) {
    if (AppWide(p)) continue;
    auto fixed = PopupScreens().find(p);
    if (fixed != PopupScreens().end()) {
      if (!Has(fixed->second, screen)) Add("popup-owner", fmt::format("{} is up over {}", p, screen));
      continue;
    }
    auto [owner, fresh] = popupOwner_.emplace(p, screen);
    if (!fresh && owner->second != screen && step_.settled && !o.screensMoving)
      Add("popup-owner", fmt::format("{}, opened over {}, is still up over {}", p, owner->second, screen));
  }
  for (const auto& [list, owner] : o.openLists)
    if (owner != screen) Add("popup-owner", fmt::format("the list of {} is open over {}", list, screen));
}

void Invariants::CheckTaps(const Observation& o) {
  // Once the step's effects have played out (an entrance fade starts from invisible).
  if (step_.settled && !o.screensMoving)
    for (const SwallowedTap& s : o.swallowed)
      Add("swallowed-tap", fmt::format("a press on {} lands on {}, which the player cannot see", s.button, s.hit));
  if (step_.kind != StepInfo::Kind::Tap || !step_.settled) return;
  if (DocumentedInert(step_.target, before_.state)) return;
  // Choosing the option already chosen; the daily PLAY again while its board is on the way.
  if (Has(before_.selected, step_.target)) return;
  if (step_.target == "screens/modedaily/continue" && dailyPlayWasPending_) return;
  // While screens slide, a tap that would switch them is refused, and one on a screen
  // sliding out is not taken at all: both on purpose.
  if (before_.screensMoving) return;
  if (o.Fingerprint() == before_.Fingerprint())
    Add("inert-tap", fmt::format("tapping {} on {} changed nothing", step_.target, before_.state.screen));
}

void Invariants::CheckBalances(const Observation& o) {
  if (step_.kind != StepInfo::Kind::Tap) return;
  // The debug build's daily controls move the reward clock on purpose: a new period.
  if (step_.target.starts_with("screens/modedaily/debug/")) paidAt_.erase("screens/modedaily/rewards/claim");
  auto period = OncePerPeriod().find(step_.target);
  const bool paid = o.state.coins > before_.state.coins || o.state.hints > before_.state.hints;
  if (period == OncePerPeriod().end() || !paid) return;
  auto last = paidAt_.find(step_.target);
  if (last != paidAt_.end() && now_ - last->second < period->second)
    Add("reward-once", fmt::format("{} paid again {:.0f} s after it last paid", step_.target, now_ - last->second));
  paidAt_[step_.target] = now_;
}

void Invariants::CheckBoard(const Observation& o) {
  const GameState& s = o.state;
  // A paid hint: remembered until its word is found or the board goes.
  if (s.boardText != hintBoard_ || s.boardStarts != hintBoardStarts_ ||
      s.boardState != static_cast<int>(BoardState::BoardActive))
    hintWord_.clear();
  // (Over a restart the restore rule speaks for it.)
  if (!hintWord_.empty() && !Has(s.foundWords, hintWord_) && !s.useHint && step_.kind != StepInfo::Kind::Restart)
    Add("hint-kept", fmt::format("the hint on {} was cleared before the word was found (found: {})", hintWord_,
                                 Join(s.foundWords)));
  if (s.useHint && s.hints < before_.state.hints) {
    hintWord_ = s.hintWord;
    hintBoard_ = s.boardText;
    hintBoardStarts_ = s.boardStarts;
  }
  if (!hintWord_.empty() && (Has(s.foundWords, hintWord_) || !s.useHint)) hintWord_.clear();

  if (s.screen != "game" || !step_.settled || o.screensMoving) return;
  if (s.boardState == static_cast<int>(BoardState::None) && o.popupsUp.empty())
    Add("board-in-play", "the game screen stays up with no board in play");
  if (s.boardState != static_cast<int>(BoardState::BoardActive) &&
      s.boardState != static_cast<int>(BoardState::Completed))
    return;
  std::set<std::string> unique(s.foundWords.begin(), s.foundWords.end());
  if (unique.size() != s.foundWords.size()) Add("board-grid", "a word is found twice: " + Join(s.foundWords));
  for (const auto& w : s.foundWords)
    if (!Has(s.boardWords, w)) Add("board-grid", fmt::format("{} is found but not on the board", w));
  UIScreenGame* g = GameScreen();
  if (!g) return;
  if (g->wordsFoundText) {
    const ui::Text* t = g->wordsFoundText->Get<ui::Text>();
    const std::string want = fmt::format("{}/{}", s.foundWords.size(), s.boardWords.size());
    if (t && t->text != want) Add("board-grid", fmt::format("the found count reads {} for {}", t->text, want));
  }
  size_t marks = 0;
  for (const ui::NodeHandle& h : g->Grid().highlights)
    if (const ui::Node* n = h.Get(); n && n->ActiveInHierarchy()) ++marks;
  if (marks != s.foundWords.size())
    Add("board-grid", fmt::format("the grid marks {} words, {} are found", marks, s.foundWords.size()));
  if (!s.sequential) {
    for (const auto& [word, item] : g->List().wordListItems) {
      const ui::Node* tick = item ? item->foundIndicator.Get() : nullptr;
      if (!tick) continue;
      const bool marked = tick->ActiveSelf();
      if (marked != Has(s.foundWords, utf::ToUtf8(word)))
        Add("board-grid", fmt::format("the word list shows {} as {}", utf::ToUtf8(word), marked ? "found" : "not found"));
    }
  }
}

void Invariants::CheckRestart(const Observation& o) {
  if (step_.kind == StepInfo::Kind::Restart && beforeRestart_) {
    const GameState& was = *beforeRestart_;
    const GameState& now = o.state;
    std::vector<std::string> lost;
    if (now.coins != was.coins) lost.push_back(fmt::format("coins {} -> {}", was.coins, now.coins));
    if (now.hints != was.hints) lost.push_back(fmt::format("hints {} -> {}", was.hints, now.hints));
    const bool inPlay = was.boardState == static_cast<int>(BoardState::BoardActive) ||
                        was.boardState == static_cast<int>(BoardState::TimesUp);
    if (inPlay) {
      if (now.boardText != was.boardText) lost.push_back("the board in play");
      if (now.foundWords != was.foundWords)
        lost.push_back(fmt::format("found words [{}] -> [{}]", Join(was.foundWords), Join(now.foundWords)));
      if (was.useHint && !now.useHint && now.boardText == was.boardText)
        lost.push_back("the paid hint on " + was.hintWord);
    }
    if (!lost.empty()) Add("restart-restores", "lost over the restart: " + Join(lost));
    if (inPlay && now.boardText == was.boardText) {
      const bool offered = std::any_of(o.taps.begin(), o.taps.end(),
                                       [](const TapTarget& t) { return t.path.ends_with("/continue"); });
      if (!offered && now.screen == "title")
        Add("restart-continue", fmt::format("a board with {} of {} words found was saved; the title has no continue",
                                            was.foundWords.size(), was.boardWords.size()));
    }
    beforeRestart_.reset();
  }
  // Save files moved aside as unreadable.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(app_.DataFolder(), ec)) {
    const std::string name = e.path().filename().string();
    if (name.ends_with(".corrupt") && corruptSeen_.insert(name).second)
      Add("save-loads", fmt::format("{} was moved aside as unreadable", name));
  }
}

void Invariants::CheckFlow(const Observation& o) {
  const GameState& s = o.state;
  const GameState& was = before_.state;
  // A board starts: from no board (or a finished one) to a new one being made or played.
  const bool started = (s.boardText != was.boardText || s.boardStarts > was.boardStarts) && s.boardText != "\"null\"" &&
                       (s.boardState == static_cast<int>(BoardState::BoardActive) ||
                        s.boardState == static_cast<int>(BoardState::Generating));
  if (started && step_.kind != StepInfo::Kind::Restart) {
    ++boardsStarted_;
    firstBoardSteps_ = boardsStarted_ == 1 ? 2 : 0;
    if (dailyPlayPending_ && !s.daily) Add("daily-board", "PLAY on the daily screen started a board of another mode");
    // PLAY starts the board at once, and with a reward waiting shows it a moment later.
    dailyPlayPending_ = s.screen == "modedaily";
  }
  if (s.screen != "modedaily" && s.screen != "game") dailyPlayPending_ = false;
  // The interstitial of a board start comes up within a step or two of it (an
  // advertisement on the return from away is the power-saving one).
  // A tap after the start may ask for an advertisement of its own.
  if (step_.kind != StepInfo::Kind::Wait && !started) firstBoardSteps_ = 0;
  if (firstBoardSteps_ > 0) {
    --firstBoardSteps_;
    if (o.adOnStage) {
      Add("first-board-ad", "the first board of a new player opened with an advertisement");
      firstBoardSteps_ = 0;
    }
  }

  // Back leads into a board only from a screen opened from that board.
  const bool back = step_.kind == StepInfo::Kind::Back || step_.target.ends_with("/back");
  if (s.screen != was.screen && !was.screen.empty()) {
    // (A daily PLAY pressed before the Back may show its board in the Back's own frame.)
    const bool playFirst = was.screen == "modedaily" && dailyPlayWasPending_;
    if (back && s.screen == "game" && opener_[was.screen] != "game" && !playFirst)
      Add("back-target", fmt::format("Back from {} (opened from {}) led into the board", was.screen,
                                     opener_[was.screen].empty() ? "nowhere" : opener_[was.screen]));
    if (!back) opener_[s.screen] = was.screen;
  }

  const bool waited = step_.kind == StepInfo::Kind::Wait || step_.kind == StepInfo::Kind::Away;
  if (waited && s.screen != was.screen) {
    // A screen may move on by itself only where the player asked for it, shortly before,
    // or at the end of an advertisement (it finishes what the player asked for).
    const bool asked = (lastTapScreen_ == was.screen && stepStartedAt_ - lastTapAt_ < 10.0) || before_.adOnStage;
    if (!asked)
      Add("screen-unasked", fmt::format("{} -> {} during a wait (the last tap: {} on {})", was.screen, s.screen,
                                        lastTapTarget_.empty() ? "none" : lastTapTarget_, lastTapScreen_));
  }

  if (s.screen == "game" && step_.settled && !o.screensMoving && !s.selectedBackground.empty() &&
      o.background != s.selectedBackground)
    Add("background-in-play",
        fmt::format("the board shows the {} scenery; the selected background is {}", o.background, s.selectedBackground));
}

// Popups whose back key is their way out of the board (a finished or timed-out board
// left as Back leaves it).
bool BackLeavesBoard(const std::string& popup) {
  return popup == "popups/youWin" || popup == "popups/youWinSequential" || popup == "popups/timesUp";
}

void Invariants::CheckBackAndBoard(const Observation& o) {
  const GameState& s = o.state;
  const GameState& was = before_.state;
  // An advertisement shown on the way somewhere (the board's Back, the pause menu's Quit)
  // takes the back key as its close, and its end goes on where the player was going.
  const bool adClosed = !openBefore_.empty() && openBefore_.front() == "overlay/adOverlay" && !o.adOnStage;
  if (step_.kind == StepInfo::Kind::Back && !openBefore_.empty() && !before_.screensMoving &&
      !BackLeavesBoard(openBefore_.front()) && !adClosed && s.screen != was.screen)
    Add("back-closes-first", fmt::format("the back key with {} open switched {} -> {}", Join(openBefore_), was.screen,
                                         s.screen));

  const bool heldWork = (was.boardState == static_cast<int>(BoardState::BoardActive) ||
                         was.boardState == static_cast<int>(BoardState::TimesUp)) &&
                        !was.foundWords.empty();
  if (!heldWork || step_.kind == StepInfo::Kind::Restart) {
    newBoardChosen_ = false;
    return;
  }
  const bool gone = s.boardStarts > was.boardStarts || s.boardText != was.boardText ||
                    s.boardState == static_cast<int>(BoardState::None);
  if (step_.target.ends_with("boardChoice/content/panel/new")) newBoardChosen_ = true;
  const bool chosen = newBoardChosen_ || step_.target.ends_with("timesUp/content/panel/giveUp");
  if (gone || s.screen != was.screen) newBoardChosen_ = false;
  if (gone && !chosen)
    Add("board-kept", fmt::format("a board with {} of {} words found was lost by {} on {}", was.foundWords.size(),
                                  was.boardWords.size(), lastTapTarget_.empty() ? "a wait" : lastTapTarget_, was.screen));
}

void Invariants::CheckAwardsAndHowTo(const Observation& o) {
  WordSearchController& c = app_.GetGame().Controller();
  const IGameServices* services = c.services().gameServices;
  if (step_.settled && services && services->IsInitialised()) {
    const auto& done = c.CompleteAchievements();
    for (const auto& a : c.AchievementInfos())
      if (c.CounterFor(a.achievementType) >= a.achievementCount &&
          std::find(done.begin(), done.end(), a.achievementID) == done.end())
        Add("awards-reported", fmt::format("{} ({} {} of {}) is not on record", a.achievementID,
                                           catalog::Name(a.achievementType), c.CounterFor(a.achievementType),
                                           a.achievementCount));
  }

  const bool shown = HowToShown(app_);
  const bool board = o.state.boardState == static_cast<int>(BoardState::BoardActive);
  if (shown && (c.tutorial || c.featured || o.state.screen != "game" || !board))
    Add("how-to", fmt::format("the how-to shows on {} (board state {}, tutorial {}, featured {})", o.state.screen,
                              o.state.boardState, c.tutorial, c.featured));
  // A drag that reached the grid over the how-to ends it for good.
  if (howToBefore_ && step_.kind == StepInfo::Kind::Drag && dragReachedGrid_ && (shown || !c.tutorial))
    Add("how-to", fmt::format("a drag from cell {},{} left the how-to {} and the tutorial {}", step_.row, step_.col,
                              shown ? "showing" : "hidden", c.tutorial ? "done" : "not done"));
  // The title's way to a board (an avatar) starts a newcomer at the easiest difficulty.
  if (boardsFinishedBefore_ == 0 && o.state.boardStarts > before_.state.boardStarts &&
      step_.target.starts_with("screens/pickchar/") && c.ActiveDifficulty() != &c.DifficultyInfos().front())
    Add("how-to", fmt::format("a newcomer's board from {} is {}", step_.target,
                              c.ActiveDifficulty() ? c.ActiveDifficulty()->difficultyName : std::string("none")));
}

void Invariants::CheckTexts(const Observation& o) {
  for (size_t i = 0; i < o.texts.size(); ++i) {
    const std::string& t = o.texts[i];
    const std::string& path = o.textPaths[i];
    // Once the step has played out: a countdown may read zero for the frame it rolls over.
    // Days before the zero ("01 days 00:00:00", "01 día 00:00:00") are a whole day still
    // to wait, in any language: a digit other than 0 before it counts them.
    const size_t zero = t.find("00:00:00");
    const std::string_view before = std::string_view(t).substr(0, zero == std::string::npos ? 0 : zero);
    const bool days = before.find_first_of("123456789") != std::string_view::npos;
    if (step_.settled && zero != std::string::npos && !days)
      Add("countdown", fmt::format("{} reads \"{}\"", path, t));
    // The grid, its rising words and the word list (a category's name may be a word too).
    const bool playfield = path.starts_with("screens/game/grid") || path.starts_with("screens/game/words");
    if (o.state.screen == "game" && playfield)
      for (const std::string& w : o.state.boardWords)
        if (t != Upper(t) && Upper(t) == Upper(w)) Add("upper-case", fmt::format("the word {} is shown as \"{}\"", w, t));
  }
}
