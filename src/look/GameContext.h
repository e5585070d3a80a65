#pragma once
// What every screen and popup is built with: the layers of the view tree, the tweener and
// scheduler of the frame, the platform services and the shared popups. Game owns it.
#include <map>
#include <string>

#include "platform/Services.h"

class IAdPresenter;
class ParticlePresets;
class Popup;
class ScreenNavigator;
class SoundController;
class WordSearchController;
class UIScreenController;
namespace ui {
class Node;
class Tweener;
class Scheduler;
}  // namespace ui

struct GameContext {
  ui::Node& root;             // 720 x 1280 reference pixels
  ui::Node& backgroundLayer;  // the backgrounds' scenery, beneath everything
  ui::Node& screenLayer;      // one stretched child per screen
  ui::Node& popupLayer;       // popups, above the screens
  ui::Node& overlayLayer;     // the advertisement and store dialogs, above everything
  ui::Tweener& tweener;
  ui::Scheduler& scheduler;
  Services services;
  IAdPresenter* adPresenter = nullptr;  // null where ads draw themselves, or are scripted (tests)
  UIScreenController* screenController = nullptr;  // for the screens

  // Popups used by more than one screen, by name (e.g. "needCoins", "charUnlock").
  std::map<std::string, Popup*> sharedPopups;
  Popup* SharedPopup(const std::string& name) const {
    auto it = sharedPopups.find(name);
    return it == sharedPopups.end() ? nullptr : it->second;
  }
  // The screen controller again, as popups see it (set beside screenController).
  ScreenNavigator* navigator = nullptr;
  // The named particle effects of content/particles.json (null: the built-in ones).
  const ParticlePresets* particles = nullptr;
  // The game's controller and sound, handed down rather than looked up (null in tests
  // that build a screen or popup without them).
  WordSearchController* controller = nullptr;
  SoundController* sound = nullptr;
};
