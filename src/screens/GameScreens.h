#pragma once
// Builds and wires every screen and popup of the main scene, the sound front and the
// haptics, and runs their per-frame steps. Game owns one.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Geometry.h"

struct GameContext;
class WordSearchController;
class UIScreenController;
class CharacterGrid;

class GameScreens {
 public:
  GameScreens(GameContext& ctx, WordSearchController& controller);
  ~GameScreens();
  GameScreens(const GameScreens&) = delete;
  GameScreens& operator=(const GameScreens&) = delete;

  UIScreenController& Controller();
  // When the game begins to run: switches to the sound front and haptics, screens
  // initialised, the title shown.
  void Start();
  void Update(float dt, bool backKeyDown);
  void OnApplicationPause(bool paused);
  std::optional<ui::Vec2> GridCellCenter(int row, int col) const;
  // The game screen's letter grid.
  CharacterGrid& Grid();
  // Keyboard text for the popup that takes typing, if one is up ("\b" erases, "\n" is OK).
  void TypeText(const std::string& utf8);
  // A popup that takes typing is up: keys are for it.
  bool TakesTyping() const;
  // Shows the player what an import of an own word list did.
  void ShowImportReport(const std::string& title, const std::string& report);
  // Asks the language of an own list's words (see MenuScreens::AskImportLanguage); false
  // when there is no one to ask.
  bool AskImportLanguage(const std::string& name, std::function<void(const std::string& code)> chosen);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};
