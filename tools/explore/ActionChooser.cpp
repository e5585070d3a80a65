// The robot's choice of step, weighted towards what a player does most.
#include "ActionChooser.h"

#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Utf.h"

namespace {

std::string Seconds(double s) { return fmt::format("{:.2f}", s); }

// Long enough for a screen's slide (0.35 s) and a popup's show or hide to end.
constexpr double kSettleSeconds = 0.4;

}  // namespace

Step ActionChooser::Next(const Observation& o) {
  // Half the runs start on a screen of another shape than the portrait reference.
  if (!started_) {
    started_ = true;
    if (Chance(0.5)) return Turn();
  }
  const bool playing = o.state.screen == "game" && o.state.boardState == 2 && o.popupsUp.empty();
  // While a board is in play, drags take the share taps have elsewhere.
  double r = Uniform(0, 1);
  if (playing) {
    if (r < 0.35) return Drag(o, true);
    if (r < 0.45) return Drag(o, false);
    r = Uniform(0, 1);
  }
  if (r < 0.03) return {{"restart", "wait 0.5"}, {StepInfo::Kind::Restart, "", true}};
  if (r < 0.06) return Away();
  if (r < 0.08) return Turn();
  if (r < 0.15) {
    Step s{{"key back"}, {StepInfo::Kind::Back, ""}};
    Settle(s);
    return s;
  }
  if (r < 0.28 || o.taps.empty()) return Wait();
  return Tap(o);
}

void ActionChooser::Settle(Step& s) {
  // Half the time the next step comes at once (a quick player, a tap during a slide).
  if (Chance(0.5)) return;
  s.lines.push_back("wait " + Seconds(Uniform(kSettleSeconds, 1.2)));
  s.info.settled = true;
}

Step ActionChooser::Tap(const Observation& o) {
  std::vector<double> weights;
  for (const TapTarget& t : o.taps) weights.push_back(tapped_ ? 1.0 / (1.0 + (*tapped_)[t.path]) : 1.0);
  const TapTarget& t = o.taps[std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng_)];
  if (tapped_) ++(*tapped_)[t.path];
  Step s{{"tap " + t.path}, {StepInfo::Kind::Tap, t.path}};
  Settle(s);
  return s;
}

Step ActionChooser::Drag(const Observation& o, bool realWord) {
  int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  bool word = false;
  const auto board = nlohmann::json::parse(o.state.boardText, nullptr, false);
  if (!board.is_object()) return Wait();
  const int rows = board.value("rowSize", 0), cols = board.value("columnSize", 0);
  if (rows <= 0 || cols <= 0) return Wait();
  const auto& placements = board["wordPlacements"];
  if (realWord && placements.is_array() && !placements.empty()) {
    const auto& p = placements[static_cast<size_t>(Int(0, static_cast<int>(placements.size()) - 1))];
    const std::string start = p.value("startingPosition", "0-0");
    r1 = std::stoi(start.substr(0, start.find('-')));
    c1 = std::stoi(start.substr(start.find('-') + 1));
    // Letters, not bytes: "âne" is three cells.
    const int last = static_cast<int>(utf::FromUtf8Lenient(p.value("word", std::string())).size()) - 1;
    r2 = r1 + last * p.value("verticalDirection", 0);
    c2 = c1 + last * p.value("horizontalDirection", 0);
    // Backwards as often as forwards: a word reads either way.
    if (Chance(0.3)) {
      std::swap(r1, r2);
      std::swap(c1, c2);
    }
    word = true;
  } else {
    r1 = Int(0, rows - 1);
    c1 = Int(0, cols - 1);
    r2 = Int(0, rows - 1);
    c2 = Int(0, cols - 1);
  }
  Step s{{fmt::format("drag {} {} {} {}", r1, c1, r2, c2)}, {StepInfo::Kind::Drag, ""}};
  s.info.realWord = word;
  s.info.row = r1;
  s.info.col = c1;
  Settle(s);
  return s;
}

Step ActionChooser::Wait() {
  const double r = Uniform(0, 1);
  double seconds = r < 0.7 ? Uniform(0.1, 2.0) : r < 0.95 ? Uniform(2.0, 30.0) : Uniform(60.0, 260.0);
  // A short wait is no time for a slide or a fade to play out.
  return {{"wait " + Seconds(seconds)}, {StepInfo::Kind::Wait, "", seconds >= kSettleSeconds}};
}

Step ActionChooser::Turn() {
  // Phones either way up, desktop windows, 4:3, 21:9 and a square window.
  static constexpr int kShapes[][2] = {{720, 1280}, {390, 844}, {844, 390}, {1366, 768},
                                       {1024, 768}, {2560, 1080}, {800, 800}, {1280, 720}};
  const auto& shape = kShapes[static_cast<size_t>(Int(0, static_cast<int>(std::size(kShapes)) - 1))];
  Step s{{fmt::format("view {} {}", shape[0], shape[1])}, {StepInfo::Kind::Turn, ""}};
  Settle(s);
  return s;
}

Step ActionChooser::Away() {
  // From a glance at another app to days away: the reward timers and the power saving.
  const double r = Uniform(0, 1);
  const double seconds = r < 0.4 ? Uniform(2, 120) : r < 0.8 ? Uniform(300, 4000) : Uniform(20000, 200000);
  return {{"away " + Seconds(seconds), "wait 0.5"}, {StepInfo::Kind::Away, "", true}};
}
