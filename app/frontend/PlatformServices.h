#pragma once
// The services one platform hands the game, and the per-frame work they need. A front
// end gets one from its services builder (BuildDesktopServices for the desktop); the
// builder's own class owns the objects behind the pointers.
#include <functional>
#include <memory>

#include "core/Catalog.h"
#include "platform/Services.h"
#include "screens/Game.h"

class HeadlessClock;

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;

  Services services;
  // The seed, the ad presenter and settings, the density: what Game takes besides services.
  GameOptions gameOptions;
  // Set for a scripted run: time passes with the frames and board work ends within one.
  HeadlessClock* headlessClock = nullptr;

  // Once the game is built and listening (a phone signs in to its game services at launch).
  virtual void Started() {}
  // Once per frame, before the game's step: the services deliver what is due, on this thread.
  virtual void Update(double dt) = 0;

  // How to build these services again on the same data folder, as when the player closes
  // the game and opens it again (a script's restart; a scripted run's clock runs on from
  // where it stands). Asked before these are dropped, called after; null when the
  // platform cannot.
  using Reopen = std::function<std::unique_ptr<PlatformServices>(const catalog::Catalog&)>;
  virtual Reopen Reopener() { return nullptr; }
};
