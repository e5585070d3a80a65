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
#include "board/AsyncTask.h"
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

  // Presses on one grid cell, moves across in steps and releases on the other.
  bool Drag(int r1, int c1, int r2, int c2) {
    auto from = game->GridCellCenter(r1, c1);
    auto to = game->GridCellCenter(r2, c2);
    if (!from || !to) return false;
    game->PointerDown(*from);
    Frames(1);
    for (int i = 1; i <= 8; ++i) {
      game->PointerMove(*from + (*to - *from) * (static_cast<float>(i) / 8.0f));
      Frames(1);
    }
    game->PointerUp(*to);
    Frames(1);
    return true;
  }

  // Finds every word of the active board by dragging over its placements, in list order
  // (the order sequential mode asks for).
  void SolveBoard() {
    const Board* board = game->Controller().ActiveBoard();
    ASSERT_NE(board, nullptr);
    const Board copy = board->Copy();
    for (const auto& word : copy.usedWords) {
      for (const auto& p : copy.wordPlacements) {
        if (p->word != word) continue;
        const Position end = p->EndPosition();
        ASSERT_TRUE(Drag(p->startingPosition.row, p->startingPosition.col, end.row, end.col));
        break;
      }
    }
  }

  void WaitForBoard() {
    for (int i = 0; i < 600 && game->Controller().ActiveBoardState() != WordSearchController::BoardState::BoardActive;
         ++i)
      Frames(1);
    Frames(30);  // the grid fades in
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
