#pragma once
// The comfort settings, opened from the settings screen: the theme (light, dark, as the
// system), motion (as the system, full, reduced), the text size and the volumes of
// effects, voices and music. Each row is a button that steps to the next choice; the
// choices are kept in the controller's comfort settings (saved with the game).
#include <string>
#include <vector>

#include "popups/Popup.h"

struct ComfortSettings;
struct GameContext;
class WordSearchController;
namespace ui {
class Button;
class Node;
}  // namespace ui

class ComfortPopup : public Popup {
 public:
  explicit ComfortPopup(GameContext& ctx);

  void Show(bool animate) override;
  // Steps the row's setting to its next choice (what a press of its button does).
  void Step(const std::string& row);

 private:
  struct Row {
    std::string name;     // node name of the row
    std::string caption;  // what the row sets
    std::vector<std::string> choices;
    int ComfortSettings::*field;
    std::vector<int> values;  // the stored value of each choice
    ui::Button* button = nullptr;
  };
  void Refresh();
  ComfortSettings* Settings() const;

  GameContext& ctx_;
  std::vector<Row> rows_;
};
