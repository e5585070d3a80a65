#pragma once
// The mode list ("mode"): one OptionButton per mode of the catalog, the selected mode
// marked, and the avatar button that opens the picker.
#include <memory>
#include <string>
#include <vector>

#include "ui/Action.h"
#include "screens/UIScreen.h"
#include "screens/parts/ContinueBoardButton.h"

struct GameContext;
class UIScreenController;
namespace ui {
class Node;
}
namespace WordSearch {
class OptionButton;
}

class UIScreenMode : public UIScreen {
 public:
  UIScreenMode(GameContext& ctx, ui::Node& node);

  void Initialize() override;
  void OnShowing(const std::string& data) override;

  void OnModeClicked(int index);
  void OnClickChar();
  static void SetButtonsSelected(const std::vector<WordSearch::OptionButton*>& list, int selectedIndex);

  ui::Node* modeButtonContainer = nullptr;
  ui::Node* charImageButton = nullptr;  // the avatar button's picture
  ui::Action clickSoundEvent;
  std::vector<WordSearch::OptionButton*> modeButtons;

 private:
  UIScreenController* Screens() const;
  GameContext& ctx_;
  std::unique_ptr<ContinueBoardButton> continueBoard_;
};
