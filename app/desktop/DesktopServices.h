#pragma once
// The desktop services builder: the local stand-ins for every platform service (files in
// the data folder, preferences, game services, notifications, the ad kits on their
// stage, ...), bundled for the game. A scripted run gets a frame clock, no sound and no
// helper programs, and a fresh data folder of its own unless one is given.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Catalog.h"
#include "frontend/PlatformServices.h"
#include "platform/IShare.h"
#include "platform/DateTime.h"
#include "platform/ISoundPlayer.h"

struct DesktopServiceOptions {
  // The save file and preferences. Empty: a fresh temporary folder for a scripted run
  // (removed afterwards), defaultDataFolder otherwise.
  std::string dataFolder;
  std::string defaultDataFolder;
  // Tells why the services cannot start (one line, "wordsearch: ..."); empty: stderr.
  std::function<void(const std::string&)> reportProblem;
  bool headless = false;
  // Makes the run repeatable: the game's draws, the ad stage and (headless) the clock.
  std::optional<uint64_t> seed;
  // The front end's sound player; null (and always when headless): a silent one.
  std::unique_ptr<ISoundPlayer> sound;
  // The front end's clipboard; null (and always when headless): sharing is refused.
  std::unique_ptr<IShare> share;
  // Headless: the moment the clock starts from (a restart: where it stood). Unset: a
  // fixed moment for a seeded run, now otherwise.
  std::optional<DateTime> clockStart;
};

// Null (with the reason on stderr) when the data folder cannot be made or used, or when
// another game holds it (one game per data folder: the second leaves the save alone).
std::unique_ptr<PlatformServices> BuildDesktopServices(const catalog::Catalog& content, DesktopServiceOptions options);

// Whether the game can keep its progress in folder (made if missing); false with why in
// problem. BuildDesktopServices asks it too; a window asks it before anything shows.
bool DataFolderUsable(const std::string& folder, std::string* problem);
