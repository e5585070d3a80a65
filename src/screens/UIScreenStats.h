#pragma once
// The statistics screen ("stats"), reached from the title: boards finished per mode and
// difficulty, best and average times per difficulty, words found and hints used, the daily
// streaks, and a bar chart of the boards of the last 14 days. Refreshed at each showing.
#include <string>
#include <vector>

#include "screens/UIScreen.h"

struct GameContext;
namespace ui {
class Node;
}

class UIScreenStats : public UIScreen {
 public:
  static constexpr int kChartDays = 14;

  UIScreenStats(GameContext& ctx, ui::Node& node);

  void Initialize() override;
  void OnShowing(const std::string& data) override;

  // The numbers as shown, for tests and scripts: "boards/<mode>/<difficulty>" and so on
  // are the nodes' paths under the screen.
  void Refresh();

 private:
  void BuildTables();

  GameContext& ctx_;
  ui::Node* boards_ = nullptr;
  ui::Node* times_ = nullptr;
  ui::Node* totals_ = nullptr;
  ui::Node* chart_ = nullptr;
  std::vector<ui::Node*> bars_;       // oldest day first
  std::vector<ui::Node*> barCounts_;  // the number above each bar
  std::vector<ui::Node*> barDays_;    // the day of the month under each bar
  bool built_ = false;
};
