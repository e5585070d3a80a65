#pragma once
// The real game on the shipped content, driven frame by frame with test services.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "core/CatalogLoader.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "platform/AdSettings.h"
#include "platform/local/LocalAdKits.h"
#include "platform/local/LocalRandom.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "platform/testing/RecordingSoundPlayer.h"
#include "platform/testing/TestHaptics.h"
#include "board/AsyncTask.h"
#include "ui/Node.h"
#include "screens/Game.h"

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetSuppressed(true); }
  void TearDown() override {
    game.reset();
    ads.reset();
    if (!adDir.empty()) std::filesystem::remove_all(adDir);
    Log::SetSuppressed(false);
  }

  static catalog::Catalog Content(bool featured = false, const std::string& folder = WORDSEARCH_CONTENT_DIR) {
    auto loaded = LoadCatalog(folder);
    EXPECT_TRUE(loaded.ok());
    loaded.catalog.featured = featured;
    return loaded.catalog;
  }

  // The desktop ad kits, always filling after a short load, on the game's overlay.
  void WithAds() {
    AdSettings settings;
    settings.local.seed = 5;
    settings.local.fillRate = 1.0;
    settings.local.loadDelaySeconds = 0.1;
    settings.local.rewardedSeconds = 3;
    settings.local.interstitialSeconds = 2;
    settings.local.skippableAfterSeconds = 1;
    adDir = std::filesystem::temp_directory_path() / ("ws_flow_ads_" + std::to_string(::getpid()));
    std::filesystem::create_directories(adDir);
    ads = std::make_unique<LocalAdKits>(settings, adDir.string());
    services.advertising = &ads->advertising;
    services.videoAds = &ads->video;
    services.audienceNetwork = &ads->audienceNetwork;
    services.tapjoy = &ads->tapjoy;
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
    if (ads) options.adPresenter = &ads->stage;
    game = std::make_unique<Game>(Content(featured, contentFolder), services, options);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(1.0 / 60.0);
      if (ads) ads->Update(1.0 / 60.0);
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

  // From a fresh start to the picker, the welcome gift collected.
  void ToPicker() {
    Frames(30);
    ASSERT_TRUE(Tap("title/play"));
    Frames(40);
    ASSERT_TRUE(Tap("newcomer/content/panel/collect"));
    Frames(40);
  }

  // From a fresh start to a board in play: newcomer gift, the first avatar, the bubble closed.
  void PlayFirstBoard() {
    ToPicker();
    ASSERT_TRUE(Tap("pickchar/list/content/Mia"));
    Frames(40);
    WaitForBoard();
    // An interstitial that came with the board is watched to its end.
    if (ads && ads->stage.Current()) WatchAdvertisement();
    ASSERT_TRUE(Tap("game/talk"));
    Frames(20);
  }

  // Lets an advertisement on the overlay run to its end.
  void WatchAdvertisement() {
    for (int i = 0; i < 60 * 20 && ads->stage.Current(); ++i) Frames(1);
    Frames(30);
    // A rewarded video ends on its "Reward earned" card.
    if (game->FindVisible("adOverlay/earned/done")) {
      Tap("adOverlay/earned/done");
      Frames(30);
    }
  }

  void WaitForBoard() {
    for (int i = 0; i < 600 && game->Controller().ActiveBoardState() != WordSearchController::BoardState::BoardActive;
         ++i)
      Frames(1);
    Frames(30);  // the grid fades in
  }

  std::string contentFolder = WORDSEARCH_CONTENT_DIR;  // another copy of the content, edited
  MemoryFileSystem files;
  MemoryPreferenceStore prefs;
  ManualClock clock;
  RecordingSoundPlayer sound;
  TestHaptics haptics;
  std::unique_ptr<LocalRandom> random;
  std::unique_ptr<LocalAdKits> ads;
  std::filesystem::path adDir;
  Services services;
  std::unique_ptr<Game> game;
};
