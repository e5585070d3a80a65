#pragma once
// The daily puzzle's month calendar: the days finished marked, today ringed, the current
// and longest streak, and arrows to the months before.
#include <vector>

#include "core/DailyPuzzle.h"
#include "popups/Popup.h"

struct GameContext;
namespace ui {
class Button;
class Node;
}  // namespace ui

class DailyCalendarPopup : public Popup {
 public:
  DailyCalendarPopup(GameContext& ctx, ui::Node& node);
  static ui::Node& BuildNode(GameContext& ctx);

  using Popup::Show;
  // Shows the month of today with the record's days.
  void Show(const DailyRecord& record, const CalendarDate& today);
  // Moves the month shown by this many months.
  void TurnMonth(int months);

  int ShownYear() const { return year_; }
  int ShownMonth() const { return month_; }

 private:
  void Fill();

  GameContext& ctx_;
  DailyRecord record_;
  CalendarDate today_;
  int year_ = 2000, month_ = 1;
  ui::Node* title_ = nullptr;
  ui::Node* streak_ = nullptr;
  ui::Button* next_ = nullptr;
  std::vector<ui::Node*> cells_;  // 6 weeks of 7 days, Monday first
};
