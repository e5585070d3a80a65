#pragma once
// The real game on the shipped content, driven frame by frame with test services.
#include <gtest/gtest.h>

#include <memory>

#include "core/CatalogLoader.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "platform/local/LocalRandom.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "platform/testing/RecordingSoundPlayer.h"
#include "platform/testing/TestHaptics.h"
#include "platform/ui/Node.h"
#include "screens/Game.h"

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetSuppressed(true); }
  void TearDown() override {
    game.reset();
    Log::SetSuppressed(false);
  }

  static catalog::Catalog Content(bool featured = false) {
    auto loaded = LoadCatalog(WORDSEARCH_CONTENT_DIR);
    EXPECT_TRUE(loaded.ok());
    loaded.catalog.featured = featured;
    return loaded.catalog;
  }

  void Start(bool featured = false, uint64_t seed = 42) {
    game.reset();
    services.files = &files;
    services.prefs = &prefs;
    services.clock = &clock;
    random = std::make_unique<LocalRandom>(seed);
    services.random = random.get();
    services.sound = &sound;
    services.haptics = &haptics;
    GameOptions options;
    options.seed = seed;
    game = std::make_unique<Game>(Content(featured), services, options);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(1.0 / 60.0);
      game->Step(1.0 / 60.0);
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  std::string Screen() const { return game->DumpState()["screen"]; }

  // Clicks the centre of a visible node; false when there is none.
  bool Tap(std::string_view path) {
    ui::Node* node = game->FindVisible(path);
    if (!node) return false;
    const ui::Vec2 c = node->WorldRect().Center();
    game->PointerDown(c);
    Frames(1);
    game->PointerUp(c);
    Frames(1);
    return true;
  }

  MemoryFileSystem files;
  MemoryPreferenceStore prefs;
  ManualClock clock;
  RecordingSoundPlayer sound;
  TestHaptics haptics;
  std::unique_ptr<LocalRandom> random;
  Services services;
  std::unique_ptr<Game> game;
};
