/*
 * Shows awards as a scrolling list of rows under a summary line. The constructor builds the fixed
 * frame and leaves the list empty. Each Show has Collect merge the controller's awards and
 * counters with the completions on record at the game services, lets BuildRows add the rows still
 * lacking, and writes the entries into them. Rows are kept between showings and matched to entries
 * by index, so Show must set everything that differs from one award to another.
 */
#include "popups/AchievementsPopup.h"

#include <algorithm>

#include "core/WordSearchController.h"
#include "platform/IGameServices.h"
#include "ui/Button.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "platform/Texts.h"

using namespace menu;
using AType = catalog::AchievementInfo::AchievementType;

namespace {
// Fits the list's width: the 660 panel less 24 on each side is 612, and less the grid's padding of
// 12 on each side 588.
constexpr ui::Vec2 kRowSize{580, 140};
// The coral of the buttons, deep enough to read as text on the paper rows.
constexpr ui::Color kRewardText = ui::Color::FromBytes(0xA6, 0x5A, 0x49);

// A child that isn't there is skipped, but one that is must carry a ui::Text.
void SetText(ui::Node& parent, const char* child, const std::string& text) {
  if (ui::Node* n = parent.FindPath(child)) n->Get<ui::Text>()->text = text;
}
}  // namespace

ui::Node& AchievementsPopup::BuildNode(GameContext& ctx) {
  return Popup::BuildNode(ctx.popupLayer, "achievements", {660, 1000});
}

AchievementsPopup::AchievementsPopup(GameContext& ctx, ui::Node& node) : Popup(node), ctx_(ctx) {
  ui::Node& panel = Panel() ? *Panel() : node;
  Picture(panel, "icon", icons::kAchievements).Place({0, 0}, {34, 28}, {84, 84});
  Label(panel, "title", tr::Text("awards.title"), kHeadingSize, fonts::kDisplay, colors::kInk, ui::HAlign::Left)
      .GetNode()
      .Place({0, 0}, {134, 30}, {400, 60});
  // Empty until Show has counted the completed awards.
  summary_ = &Label(panel, "summary", "", 28, fonts::kBody, colors::kInkSoft, ui::HAlign::Left).GetNode();
  summary_->Place({0, 0}, {134, 88}, {480, 40});

  ui::Node& list = panel.CreateChild("list");
  list.SetAnchors({0, 0}, {1, 1});
  list.SetOffsetMin({24, 148});
  list.SetOffsetMax({-24, -150});
  list.Add<ui::Image>(colors::kShade).cornerRadius = 24;
  // Rows scrolled beyond the list's edges must not be drawn over the heading or the button.
  list.SetClipChildren(true);
  ui::Node& content = list.CreateChild("content");
  content.SetAnchors({0, 0}, {1, 0});
  // Anchored and pivoted at the top edge, the content grows downwards as the grid fits its height
  // to the rows.
  content.SetPivot({0.5f, 0});
  content.SetSizeDelta({0, 0});
  auto& grid = content.Add<ui::GridLayout>();
  grid.cellSize = kRowSize;
  grid.spacing = {0, 12};
  grid.padding = {12, 12, 12, 12};
  grid.constraint = ui::GridConstraint::FixedColumnCount;
  grid.constraintCount = 1;
  grid.childAlignment = ui::Alignment::UpperCenter;
  grid.fitHeight = true;
  auto& scroll = list.Add<ui::ScrollView>();
  scroll.content = content.Handle();
  list_ = &list;
  content_ = &content;

  ui::Button& ok = PillButton(panel, "ok", tr::Text("button.ok"), colors::kSky);
  SetDefaultButton(ok.GetNode());
  ok.GetNode().Place({0.5f, 1}, {0, -26}, {320, 106});
  ok.onClick.Add([this] { Hide(true); });
}

int AchievementsPopup::CounterFor(const WordSearchController& c, AType type) { return c.CounterFor(type); }

// Gives an empty list without a controller. Without game services, only the controller's own
// completions count.
std::vector<AchievementsPopup::Entry> AchievementsPopup::Collect() const {
  std::vector<Entry> out;
  if (!ctx_.controller) return out;
  const auto& c = *ctx_.controller;
  std::vector<AchievementProgress> onRecord;
  if (const IGameServices* services = ctx_.services.gameServices) onRecord = services->AchievementsOnRecord();
  const auto& done = c.CompleteAchievements();
  for (const auto& a : c.AchievementInfos()) {
    Entry e;
    e.id = a.achievementID;
    e.name = tr::Name("award", a.achievementID, a.achievementName);
    // How to earn it, from its type and mark: "Find 100 words".
    e.howTo = tr::Plural(std::string("awards.how.") + catalog::Name(a.achievementType),
                         static_cast<uint64_t>(std::max(1, a.achievementCount)));
    e.reward = a.achievementReward;
    // At least 1, because Show divides by it.
    e.threshold = std::max(1, a.achievementCount);
    e.completed = std::find(done.begin(), done.end(), a.achievementID) != done.end() ||
                  std::any_of(onRecord.begin(), onRecord.end(),
                              [&](const AchievementProgress& p) { return p.id == a.achievementID && p.completed; });
    // A completed award shows as full even if its counter is behind: one on record at 40 of 100
    // reads 100/100. Otherwise the counter is held between 0 and the threshold, which keeps the
    // bar's share between 0 and 1.
    e.count = e.completed ? e.threshold : std::clamp(CounterFor(c, a.achievementType), 0, e.threshold);
    out.push_back(std::move(e));
  }
  return out;
}

// Only ever adds rows. If 12 exist and 10 are needed nothing is built, and Show hides the last
// two. Texts stay blank here because Show fills them.
void AchievementsPopup::BuildRows(size_t count) {
  while (rows_.size() < count) {
    ui::Node& row = content_->CreateChild("row" + std::to_string(rows_.size()));
    UsePanelPicture(row, colors::kPaper);
    row.Get<ui::Image>()->raycastTarget = false;
    Picture(row, "icon", icons::kMedal).Place({0, 0.5f}, {14, 0}, {72, 72});
    Label(row, "name", "", 32, fonts::kBold, colors::kInk, ui::HAlign::Left).GetNode().Place({0, 0}, {102, 10},
                                                                                          {350, 44});
    // Up to two lines: some languages say it at length.
    ui::Text& how = Label(row, "howTo", "", 22, fonts::kBody, colors::kInkSoft, ui::HAlign::Left);
    how.GetNode().Place({0, 0}, {102, 52}, {350, 50});
    how.wrap = true;
    how.vAlign = ui::VAlign::Middle;
    // Long wording may shrink from 22 down to 16 to stay within the 50 units of height.
    how.autoSize = true;
    how.minFontSize = 16;
    ui::Node& bar = row.CreateChild("bar");
    bar.Place({0, 0}, {102, 106}, {250, 20});
    bar.Add<ui::Image>("capsule", colors::kShade).borders = {32, 32, 32, 32};
    ui::Node& fill = bar.CreateChild("fill");
    // Covers the whole bar; Show sets the visible share through fillAmount.
    fill.Stretch();
    auto& img = fill.Add<ui::Image>(colors::kMint);
    img.cornerRadius = 11;
    img.raycastTarget = false;
    Label(row, "progress", "", 24, fonts::kBody, colors::kInkSoft, ui::HAlign::Left)
        .GetNode()
        .Place({0, 0}, {362, 98}, {100, 36});
    Label(row, "reward", "", 30, fonts::kBold, kRewardText, ui::HAlign::Right).GetNode().Place({1, 0.5f}, {-16, 0},
                                                                                               {100, 44});
    rows_.push_back(&row);
  }
}

void AchievementsPopup::Show() {
  entries = Collect();
  BuildRows(entries.size());
  int completed = 0, points = 0;
  for (size_t i = 0; i < rows_.size(); ++i) {
    ui::Node& row = *rows_[i];
    // Rows left from a longer list are hidden, and the loop passes over them since they have no
    // entry.
    row.SetActive(i < entries.size());
    if (i >= entries.size()) continue;
    const Entry& e = entries[i];
    if (e.completed) {
      ++completed;
      // Only completed awards add their reward to the total.
      points += e.reward;
    }
    SetText(row, "name", e.name);
    SetText(row, "howTo", e.howTo);
    SetText(row, "progress", std::to_string(e.count) + "/" + std::to_string(e.threshold));
    SetText(row, "reward", "+" + std::to_string(e.reward));
    row.Find("icon")->Get<ui::Image>()->picture = e.completed ? icons::kAchievements : icons::kMedal;
    // Both properties are set either way, as the row may have shown another state last time.
    // Awards still open get a faded medal.
    row.Find("icon")->Get<ui::Image>()->color = e.completed ? ui::Color::White() : ui::Color::White().WithAlpha(0.45f);
    auto& fill = *row.FindPath("bar/fill")->Get<ui::Image>();
    // For example, 40 of 100 fills 0.4 of the bar.
    fill.fillAmount = static_cast<float>(e.count) / static_cast<float>(e.threshold);
    fill.color = e.completed ? colors::kSun : colors::kMint;
  }
  // The points are raised to at least 0 before the cast, since a negative sum would become a huge
  // unsigned number.
  summary_->Get<ui::Text>()->text =
      tr::Text("awards.summary", {{"done", std::to_string(completed)},
                                  {"total", std::to_string(entries.size())},
                                  {"points", tr::Plural("awards.points", static_cast<uint64_t>(std::max(0, points)))}});
  if (auto* scroll = list_->Get<ui::ScrollView>()) scroll->SetVerticalNormalizedPosition(1);
  // Comes last, so the popup opens with its rows and summary already filled.
  Popup::Show(true);
}
