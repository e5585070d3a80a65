#pragma once
// Marks what lies open over a screen and closes on the device's back key: a drop-down's
// list, a popup, an advertisement. The back key closes the topmost open one before any
// screen hears of it; the dumps name them.
#include <functional>
#include <string>
#include <vector>

#include "ui/Component.h"

namespace ui {

class Dismissable : public ComponentOf<Dismissable> {
 public:
  // Unset: open while the node is active.
  std::function<bool()> isOpen;
  // What the back key does to it (close it, or answer it as its cancel button would).
  std::function<void()> dismiss;
  // The name the dumps give it; empty: the node's path.
  std::string name;

  bool IsOpen() const;
  std::string Name() const;
  void OnCloned(const NodeRemap&) override {
    isOpen = [] { return false; };
    dismiss = nullptr;
  }
};

// Open ones under root (active nodes only), topmost (drawn last) first.
std::vector<Dismissable*> OpenDismissables(const Node& root);

}  // namespace ui
