#pragma once
// Base of every full screen. A screen owns the subtree under its node, built in code by
// the derived class's constructor or Initialize; the screen controller slides the node.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "look/ScreenId.h"

class Popup;
namespace ui {
class Node;
}

class UIScreen {
 public:
  // backid: where the back button goes when the screen was not shown with ShowBack.
  UIScreen(ScreenId id, std::optional<ScreenId> backid, ui::Node& node);
  virtual ~UIScreen();
  UIScreen(const UIScreen&) = delete;
  UIScreen& operator=(const UIScreen&) = delete;

  // Hooks, in slot order.
  virtual void Initialize() {}
  virtual void Finalize() {}
  virtual void OnShowing(const std::string& /*data*/) {}
  virtual void OnBackButtonClicked();
  virtual void UpdateUIScreen() {}
  // Called when a displayed screen starts to slide out, however it is left: the screen
  // closes what it opened (its popups, open lists, pending waits) so none outlives it.
  virtual void OnHiding() {}
  // Per-frame step while the game runs (shown or not); screens with per-frame work override it.
  virtual void Update(float /*dt*/) {}

  const ScreenId screenId;
  const std::string id;  // Name(screenId)
  std::optional<ScreenId> backid;
  std::optional<ScreenId> instancebackid;  // set by ShowBack: the screen to go back to, once
  bool backgame = false;
  // Scenery outside the interface that travels with the screen (moved in reference pixels).
  std::vector<ui::Node*> worldObjects;
  bool IsDisplayed = false;

  ui::Node& RootNode() const { return node_; }

 protected:
  // Hides each displayed popup of the list (null entries are skipped), animated.
  static void HidePopups(std::initializer_list<Popup*> popups);
  // A slide is running: the screen controller would drop the switch a Back action asks
  // for, so the Back action must not begin (it would end the board and stay put).
  static bool Sliding();

  ui::Node& node_;
};
