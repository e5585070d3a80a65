/*
 * Lays out the statistics page and fills it from the play statistics. Building and filling are
 * separate: BuildTables creates the nodes once, from the mode and difficulty lists, with zeros,
 * dashes or empty texts in them, and Refresh later writes the numbers into those nodes. The two
 * meet through node names, as table cells are looked up by paths made of mode and difficulty
 * names, and through the bar vectors, which share one index per day. Without a controller in the
 * context, neither does anything.
 */
#include "screens/UIScreenStats.h"

#include <algorithm>

#include "core/WordSearchController.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "platform/Texts.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/Text.h"

using namespace menu;

namespace {

constexpr float kWidth = 672;
constexpr float kRow = 42;
constexpr float kFirstColumn = 200;  // names; the numbers share the rest
constexpr float kChartHeight = 230;

using ui::SetText;

ui::Node& Section(ui::Node& parent, const char* name, const std::string& title, float y, float height) {
  ui::Node& panel = Panel(parent, name);
  panel.Place({0.5f, 0}, {0, y}, {kWidth, height});
  panel.Get<ui::Image>()->raycastTarget = false;
  Label(panel, "title", title, kBodySize + 2, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 10}, {kWidth - 40, 44});
  return panel;
}

// A table cell: the text at (column, row) of a table whose first column holds names.
ui::Node& Cell(ui::Node& table, std::string name, const std::string& text, int column, int row, int columns,
               bool heading) {
  // The 432 left beside the names (672 - 40 - 200) is split evenly. With 3 columns each is 144
  // wide, and column 2 starts at 20 + 200 + 144 = 364.
  const float width = column == 0 ? kFirstColumn : (kWidth - 40 - kFirstColumn) / static_cast<float>(columns);
  const float x = column == 0 ? 20 : 20 + kFirstColumn + width * static_cast<float>(column - 1);
  ui::Text& t = Label(table, std::move(name), text, kBodySize - 4, heading ? fonts::kBold : fonts::kBody,
                      heading ? colors::kInkSoft : colors::kInk, column == 0 ? ui::HAlign::Left : ui::HAlign::Center);
  // Row 0 starts at 60, just under the section title, which ends at 54.
  t.GetNode().Place({0, 0}, {x, 60 + kRow * static_cast<float>(row)}, {width, kRow});
  return t.GetNode();
}

}  // namespace

UIScreenStats::UIScreenStats(GameContext& ctx, ui::Node& node) : UIScreen(ScreenId::Stats, ScreenId::Title, node), ctx_(ctx) {
  ui::Button& back = IconButton(node_, "back", icons::kBack, colors::kPaper, 88);
  back.GetNode().Place({0, 0}, {24, 22}, {88, 88});
  back.onClick.Add([this] {
    PlayClick(ctx_.sound);
    OnBackButtonClicked();
  });
  OnScenery(Label(node_, "heading", tr::Text("stats.title"), kHeadingSize + 4, fonts::kDisplay))
      .GetNode()
      .Place({0.5f, 0}, {0, 28}, {460, 84});
}

void UIScreenStats::Initialize() { BuildTables(); }

void UIScreenStats::BuildTables() {
  const WordSearchController* c = ctx_.controller;
  // built_ is set only once a controller is there, so an early call without one leaves the work to
  // a later call, and Refresh tries again at each showing.
  if (built_ || !c) return;
  built_ = true;
  const auto& modes = c->ModeInfos();
  const auto& difficulties = c->DifficultyInfos();
  const int columns = std::max<int>(1, static_cast<int>(difficulties.size()));

  // Boards finished: a row per mode, a column per difficulty.
  const float boardsHeight = 70 + kRow * static_cast<float>(modes.size() + 1);
  // One row more than there are modes, for the headings: 3 modes give 70 + 42 * 4 = 238. The
  // sections below are placed from this height, so the page grows with the catalog.
  boards_ = &Section(node_, "boards", tr::Text("stats.boards"), 124, boardsHeight);
  for (size_t d = 0; d < difficulties.size(); ++d)
    Cell(*boards_, "head" + std::to_string(d), tr::Name("difficulty", difficulties[d].difficultyName),
         static_cast<int>(d) + 1, 0, columns, true);
  for (size_t m = 0; m < modes.size(); ++m) {
    // The row is a plain container named after the mode and stretched over the section, so its
    // cells use the section's coordinates and Refresh can find them as mode/difficulty.
    ui::Node& row = boards_->CreateChild(modes[m].modeName);
    row.Stretch();
    Cell(row, "name", tr::Name("mode", modes[m].modeName), 0, static_cast<int>(m) + 1, columns, true);
    for (size_t d = 0; d < difficulties.size(); ++d)
      Cell(row, difficulties[d].difficultyName, "0", static_cast<int>(d) + 1, static_cast<int>(m) + 1, columns, false);
  }

  // Times: best and average per difficulty.
  const float timesY = 124 + boardsHeight + 14;
  const float timesHeight = 70 + kRow * static_cast<float>(difficulties.size() + 1);
  times_ = &Section(node_, "times", tr::Text("stats.times"), timesY, timesHeight);
  Cell(*times_, "headBest", tr::Text("stats.best"), 1, 0, 2, true);
  Cell(*times_, "headAverage", tr::Text("stats.average"), 2, 0, 2, true);
  for (size_t d = 0; d < difficulties.size(); ++d) {
    ui::Node& row = times_->CreateChild(difficulties[d].difficultyName);
    row.Stretch();
    Cell(row, "name", tr::Name("difficulty", difficulties[d].difficultyName), 0, static_cast<int>(d) + 1, 2, true);
    Cell(row, "best", "-", 1, static_cast<int>(d) + 1, 2, false);
    Cell(row, "average", "-", 2, static_cast<int>(d) + 1, 2, false);
  }

  // Words, hints and the daily streaks.
  const float totalsY = timesY + timesHeight + 14;
  totals_ = &Panel(node_, "totals");
  totals_->Place({0.5f, 0}, {0, totalsY}, {kWidth, 100});
  totals_->Get<ui::Image>()->raycastTarget = false;
  Label(*totals_, "words", "", kBodySize - 2, fonts::kBold).GetNode().Place({0, 0}, {20, 8}, {kWidth / 2 - 20, 42});
  Label(*totals_, "hints", "", kBodySize - 2, fonts::kBold).GetNode().Place({0, 0}, {kWidth / 2, 8}, {kWidth / 2 - 20, 42});
  Label(*totals_, "streak", "", kBodySize - 2, fonts::kBold).GetNode().Place({0, 0}, {20, 52}, {kWidth - 40, 42});

  // Boards per day: bars on the game's canvas, today on the right.
  const float chartY = totalsY + 114;
  chart_ = &Section(node_, "chart", tr::Text("stats.chart"), chartY, kChartHeight + 130);
  // 632 over 14 days gives slots about 45 wide; the bar takes the middle 70 percent, about 32.
  const float slot = (kWidth - 40) / kChartDays;
  for (int i = 0; i < kChartDays; ++i) {
    const float x = 20 + slot * static_cast<float>(i);
    ui::Node& bar = chart_->CreateChild("bar" + std::to_string(i));
    // Anchored to the section's bottom edge with no height; Refresh sets the height and the bar
    // grows upwards from there.
    bar.Place({0, 1}, {x + slot * 0.15f, -52}, {slot * 0.7f, 0});
    bar.Add<ui::Image>(colors::kSky).raycastTarget = false;
    bars_.push_back(&bar);
    ui::Node& count = Label(*chart_, "count" + std::to_string(i), "", kBodySize - 8, fonts::kBold).GetNode();
    count.Place({0, 1}, {x, -52}, {slot, 32});
    barCounts_.push_back(&count);
    ui::Node& day = Label(*chart_, "day" + std::to_string(i), "", kBodySize - 10, fonts::kBody, colors::kInkSoft).GetNode();
    day.Place({0, 1}, {x, -12}, {slot, 36});
    barDays_.push_back(&day);
  }
}

void UIScreenStats::OnShowing(const std::string& /*data*/) { Refresh(); }

void UIScreenStats::Refresh() {
  BuildTables();
  const WordSearchController* c = ctx_.controller;
  // Past this check BuildTables has run, so the section pointers and the three bar vectors are
  // set.
  if (!c) return;
  const PlayStats& s = c->Stats();
  for (const auto& mode : c->ModeInfos())
    for (const auto& difficulty : c->DifficultyInfos())
      if (ui::Node* cell = boards_->FindPath(mode.modeName + "/" + difficulty.difficultyName))
        SetText(cell, std::to_string(s.Boards(mode.modeName, difficulty.difficultyName)));
  for (const auto& difficulty : c->DifficultyInfos()) {
    // No record for a difficulty comes back as null and is shown as a dash.
    const PlayStats::Times* t = s.TimesOf(difficulty.difficultyName);
    SetText(times_->FindPath(difficulty.difficultyName + "/best"), t ? FormatPlayTime(t->best) : "-");
    SetText(times_->FindPath(difficulty.difficultyName + "/average"), t ? FormatPlayTime(t->Average()) : "-");
  }
  const int words = c->GetPlayCount(catalog::PlayCountType::Word, "FoundWords");
  SetText(totals_->Find("words"), tr::Text("stats.words", {{"n", std::to_string(words)}}));
  SetText(totals_->Find("hints"), tr::Text("stats.hints", {{"n", std::to_string(s.Hints())}}));
  const CalendarDate today = c->Today();
  SetText(totals_->Find("streak"), tr::Text("stats.streak", {{"current", std::to_string(s.Daily().CurrentStreak(today))},
                                                             {"longest", std::to_string(s.Daily().LongestStreak())}}));

  // Starting at 1 keeps the division below from hitting zero when no board was finished in the
  // whole span.
  int most = 1;
  std::vector<int> counts;
  for (int i = 0; i < kChartDays; ++i) {
    // i = 0 is 13 days ago and i = 13 is today, the same mapping the second loop uses for the
    // labels.
    counts.push_back(s.BoardsOn(today.AddDays(i - (kChartDays - 1))));
    most = std::max(most, counts.back());
  }
  for (int i = 0; i < kChartDays; ++i) {
    const CalendarDate day = today.AddDays(i - (kChartDays - 1));
    // The busiest day gets the full 230. With 4 boards on that day, a day with 2 gets 230 * 2 / 4
    // = 115. This needs the maximum first, hence two loops.
    const float height = kChartHeight * static_cast<float>(counts[static_cast<size_t>(i)]) / static_cast<float>(most);
    ui::Node& bar = *bars_[static_cast<size_t>(i)];
    bar.SetSizeDelta({bar.SizeDelta().x, height});
    bar.Get<ui::Image>()->color = i == kChartDays - 1 ? colors::kCoral : colors::kSky;
    ui::Node& count = *barCounts_[static_cast<size_t>(i)];
    // Bars stand at -52 and y falls going up, so the number sits 4 above the bar's top: a height
    // of 115 puts it at -171.
    count.SetAnchoredPosition({count.AnchoredPosition().x, -56 - height});
    SetText(&count, counts[static_cast<size_t>(i)] > 0 ? std::to_string(counts[static_cast<size_t>(i)]) : "");
    SetText(barDays_[static_cast<size_t>(i)], std::to_string(day.day));
  }
}
