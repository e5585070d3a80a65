/*
 * Draws one month at a time into a fixed grid of cells that the constructor creates once. Show
 * copies the record and today's date and selects today's month, while TurnMonth moves the
 * selection. Both end in Fill, which rewrites the title, the cells, the next arrow and the streak
 * line from that stored state. Because the record is a copy, days finished later appear only after
 * another Show.
 */
#include "popups/DailyCalendarPopup.h"

#include <string>

#include "look/DateText.h"
#include "look/GameContext.h"
#include "platform/Texts.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"

using namespace menu;

namespace {

constexpr float kCell = 76, kGap = 6;

}  // namespace

ui::Node& DailyCalendarPopup::BuildNode(GameContext& ctx) {
  return Popup::BuildNode(ctx.popupLayer, "dailyCalendar", {640, 860});
}

DailyCalendarPopup::DailyCalendarPopup(GameContext& ctx, ui::Node& node) : Popup(node), ctx_(ctx) {
  ui::Node& panel = Panel() ? *Panel() : node;
  Label(panel, "heading", tr::Text("calendar.title"), kHeadingSize - 8, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 24}, {560, 60});
  title_ = &Label(panel, "month", "", kBodySize + 4, fonts::kBold).GetNode();
  title_->Place({0.5f, 0}, {0, 96}, {380, 56});
  ui::Button& previous = PillButton(panel, "previous", "<", colors::kSky, 36);
  previous.GetNode().Place({0.5f, 0}, {-240, 96}, {76, 56});
  previous.onClick.Add([this] {
    PlayClick(ctx_.sound);
    TurnMonth(-1);
  });
  ui::Button& next = PillButton(panel, "next", ">", colors::kSky, 36);
  next.GetNode().Place({0.5f, 0}, {240, 96}, {76, 56});
  next.onClick.Add([this] {
    PlayClick(ctx_.sound);
    TurnMonth(1);
  });
  next_ = &next;

  // Centre of the first column, measured from the panel's middle: -3 * 82 = -246. The grid below
  // is 568 wide, so its first cell is centred at -284 + 38 = -246 too, and the weekday names stand
  // above their columns.
  const float left = -3 * (kCell + kGap);
  for (int d = 0; d < 7; ++d)
    Label(panel, "weekday" + std::to_string(d), date_text::WeekdayShort(d), kBodySize - 6, fonts::kBold, colors::kInkSoft)
        .GetNode()
        .Place({0.5f, 0}, {left + d * (kCell + kGap), 166}, {kCell, 36});
  ui::Node& days = panel.CreateChild("days");
  days.Place({0.5f, 0}, {0, 208}, {7 * kCell + 6 * kGap, 6 * kCell + 5 * kGap});
  // Six weeks are needed: a month of 31 days that starts in the last column takes 6 + 31 = 37
  // cells, more than five rows hold.
  for (int i = 0; i < 42; ++i) {
    ui::Node& cell = days.CreateChild("day" + std::to_string(i));
    // Column is i % 7 and row is i / 7: cell 9 lies in column 2, row 1, at x 164 and y 82.
    cell.Place({0, 0}, {(i % 7) * (kCell + kGap), (i / 7) * (kCell + kGap)}, {kCell, kCell});
    UsePanelPicture(cell, colors::kCream);
    cell.Get<ui::Image>()->raycastTarget = false;
    Label(cell, "number", "", kBodySize - 2, fonts::kBold).GetNode().Stretch();
    cells_.push_back(&cell);
  }
  streak_ = &Label(panel, "streak", "", kBodySize, fonts::kBold).GetNode();
  streak_->Place({0.5f, 1}, {0, -140}, {580, 48});
  ui::Button& close = PillButton(panel, "close", tr::Text("button.close"), colors::kMint, 40);
  SetDefaultButton(close.GetNode());
  close.GetNode().Place({0.5f, 1}, {0, -24}, {300, 96});
  close.onClick.Add([this] {
    PlayClick(ctx_.sound);
    Hide(true);
  });
}

void DailyCalendarPopup::Show(const DailyRecord& record, const CalendarDate& today) {
  record_ = record;
  today_ = today;
  year_ = today.year;
  month_ = today.month;
  Fill();
  Popup::Show(true);
}

void DailyCalendarPopup::TurnMonth(int months) {
  // Months are counted in one running number with January as 0, so a step across the year's end
  // needs no special case. From January 2025, -1 gives 24299, which splits into year 2024 and
  // remainder 11, December.
  int index = year_ * 12 + (month_ - 1) + months;
  // No puzzles wait in the months ahead.
  if (index > today_.year * 12 + today_.month - 1) return;
  year_ = index / 12;
  month_ = index % 12 + 1;
  Fill();
}

void DailyCalendarPopup::Fill() {
  title_->Get<ui::Text>()->text =
      tr::Text("calendar.month", {{"month", date_text::Month(month_)}, {"year", std::to_string(year_)}});
  // The arrow disappears on today's month, matching the limit in TurnMonth. Both sides use months
  // from 1, so they compare correctly without the -1 used there.
  next_->GetNode().SetActive(year_ * 12 + month_ < today_.year * 12 + today_.month);
  const CalendarDate first{year_, month_, 1};
  const int offset = first.Weekday();
  const int days = CalendarDate::DaysInMonth(year_, month_);
  for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
    ui::Node& cell = *cells_[static_cast<size_t>(i)];
    // The offset counts the cells before the 1st. With offset 2, cell 2 is day 1 and cell 0 is day
    // -1, which falls outside the month and is hidden.
    const int day = i - offset + 1;
    const bool inMonth = day >= 1 && day <= days;
    // Set in both directions, because a cell hidden for one month may be needed in the next.
    cell.SetActive(inMonth);
    if (!inMonth) continue;
    const CalendarDate date{year_, month_, day};
    const bool finished = record_.IsFinished(date);
    const bool isToday = date == today_;
    // Finished wins over today: once today's puzzle is done, its cell turns mint instead of sun.
    cell.Get<ui::Image>()->color = finished ? colors::kMint : isToday ? colors::kSun : colors::kCream;
    ui::Text& number = *cell.Find("number")->Get<ui::Text>();
    number.text = std::to_string(day);
    number.color = finished ? colors::kPaper : colors::kInk;
  }
  // The streaks depend on the record and today's date alone, so turning the month leaves them
  // unchanged.
  streak_->Get<ui::Text>()->text =
      tr::Text("calendar.streaks", {{"current", tr::Plural("daily.streak.days", static_cast<uint64_t>(record_.CurrentStreak(today_)))},
                                    {"longest", std::to_string(record_.LongestStreak())}});
}
