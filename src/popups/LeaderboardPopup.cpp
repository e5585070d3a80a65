/*
 * Shows the local player's scores in a panel whose changing texts are filled anew by Show. Show
 * starts from defaults, takes what the controller counts, and then lets the game services replace
 * the name and scores if they have them. The results stay in the public fields, and the labels are
 * written from those just before the popup appears.
 */
#include "popups/LeaderboardPopup.h"

#include "core/WordSearchController.h"
#include "platform/IGameServices.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/Text.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "platform/Texts.h"

using namespace menu;

namespace {
using ui::SetText;
// A missing score reads "-", which keeps it apart from a real score of 0.
std::string ScoreText(const std::optional<int64_t>& s) { return s ? std::to_string(*s) : "-"; }
}  // namespace

ui::Node& LeaderboardPopup::BuildNode(GameContext& ctx) {
  return Popup::BuildNode(ctx.popupLayer, "leaderboard", {620, 780});
}

LeaderboardPopup::LeaderboardPopup(GameContext& ctx, ui::Node& node) : Popup(node), ctx_(ctx) {
  ui::Node& panel = Panel() ? *Panel() : node;
  Picture(panel, "icon", icons::kLeaderboard).Place({0.5f, 0}, {0, 30}, {110, 110});
  Label(panel, "title", tr::Text("leaderboard.title"), kHeadingSize, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 150}, {540, 64});

  // The player's row: rank, name, best score.
  ui::Node& row = panel.CreateChild("player");
  row.Place({0.5f, 0}, {0, 236}, {540, 120});
  UseButtonPicture(row, colors::kSun);
  row.Get<ui::Image>()->raycastTarget = false;
  ui::Node& rank = Picture(row, "rank", "circle", colors::kPaper);
  rank.Place({0, 0.5f}, {18, -4}, {76, 76});
  // The rank is fixed text; Show does not write it.
  Label(rank, "value", "1", 40, fonts::kDisplay);
  name_ = &Label(row, "name", "", 34, fonts::kBold, colors::kInk, ui::HAlign::Left).GetNode();
  name_->Stretch({112, 0, 150, 8});
  best_ = &Label(row, "best", "", 44, fonts::kDisplay, colors::kInk, ui::HAlign::Right).GetNode();
  best_->Stretch({380, 0, 24, 8});

  // Builds a caption on the left and a value on the right within one line, and returns the value's
  // node so that Show can fill it later.
  auto line = [&](const char* name, const std::string& caption, float y) {
    ui::Node& l = panel.CreateChild(name);
    l.Place({0.5f, 0}, {0, y}, {540, 56});
    Label(l, "caption", caption, kBodySize, fonts::kBody, colors::kInkSoft, ui::HAlign::Left);
    return &Label(l, "value", "", 36, fonts::kBold, colors::kInk, ui::HAlign::Right).GetNode();
  };
  last_ = line("last", tr::Text("leaderboard.last"), 392);
  points_ = line("points", tr::Text("leaderboard.points"), 456);
  Label(panel, "note", tr::Text("leaderboard.note"), 26,
        fonts::kBody, colors::kInkSoft)
      .wrap = true;
  panel.Find("note")->Place({0.5f, 0}, {0, 528}, {540, 90});

  ui::Button& ok = PillButton(panel, "ok", tr::Text("button.ok"), colors::kSky);
  SetDefaultButton(ok.GetNode());
  ok.GetNode().Place({0.5f, 1}, {0, -36}, {320, 110});
  ok.onClick.Add([this] { Hide(true); });
}

void LeaderboardPopup::Show() {
  // Everything is reset first, so nothing from an earlier Show remains when a source below has no
  // answer.
  playerName = tr::Text("leaderboard.you");
  bestScore.reset();
  lastScore.reset();
  awardPoints = 0;
  if (ctx_.controller) {
    auto& c = *ctx_.controller;
    awardPoints = c.RewardAchievement();
    const int total = c.GetPlayCount(WordSearchController::PlayCountType::Result, "TotalScore");
    // A total of 0 or less counts as no score yet and leaves "-". The controller supplies no best
    // score here.
    if (total > 0) lastScore = total;
  }
  if (const IGameServices* services = ctx_.services.gameServices) {
    // An empty name from the services keeps the translated default.
    if (std::string name = services->PlayerName(); !name.empty()) playerName = std::move(name);
    // A record replaces both scores. With a counter of 300 and a record of best 900 and last 250,
    // the popup shows 900 and 250; without a record it shows "-" and 300.
    if (auto record = services->ScoreOnRecord(WordSearchController::LeaderboardId)) {
      bestScore = record->best;
      lastScore = record->last;
    }
  }
  SetText(name_, playerName);
  SetText(best_, ScoreText(bestScore));
  SetText(last_, ScoreText(lastScore));
  SetText(points_, std::to_string(awardPoints));
  Popup::Show(true);
}
