#pragma once
// The achievement screen of the local game services: every authored award with its
// progress towards the threshold, its points and whether it is complete. Shown when the
// game services ask for their achievement screen (OnAchievementsUIRequested).
#include <string>
#include <vector>

#include "core/CatalogTypes.h"
#include "popups/Popup.h"

struct GameContext;
class WordSearchController;
namespace ui {
class Node;
}

class AchievementsPopup : public Popup {
 public:
  struct Entry {
    std::string id;
    std::string name;
    std::string howTo;  // what earns it, in the player's language
    int reward = 0;
    int count = 0;      // the counter the award watches, capped at the threshold
    int threshold = 0;
    bool completed = false;
  };

  AchievementsPopup(GameContext& ctx, ui::Node& node);

  using Popup::Show;
  void Show();

  static ui::Node& BuildNode(GameContext& ctx);
  // The count an award of that type is compared with (the controller's counters).
  static int CounterFor(const WordSearchController& c, catalog::AchievementInfo::AchievementType type);
  // Every authored award, completed when the controller or the local services say so.
  std::vector<Entry> Collect() const;

  // What the last Show displayed.
  std::vector<Entry> entries;

 private:
  void BuildRows(size_t count);

  GameContext& ctx_;
  ui::Node* summary_ = nullptr;
  ui::Node* list_ = nullptr;
  ui::Node* content_ = nullptr;
  std::vector<ui::Node*> rows_;
};
