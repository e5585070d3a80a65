// The registration of the live screen navigator.
#include "look/ScreenNavigator.h"

#include "look/GameContext.h"

ScreenNavigator* ScreenNavigator::live_ = nullptr;

ScreenNavigator::ScreenNavigator() {
  // The first navigator keeps the registration; one built while it lives does not replace it.
  if (!live_) live_ = this;
}

ScreenNavigator::~ScreenNavigator() {
  // Destroying an unregistered navigator must leave the live one reachable.
  if (live_ == this) live_ = nullptr;
}

ScreenNavigator* NavigatorOf(const GameContext& ctx) { return ctx.navigator ? ctx.navigator : ScreenNavigator::Live(); }
