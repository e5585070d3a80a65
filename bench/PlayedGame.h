#pragma once
// The real game on the shipped content, driven frame by frame as a player would drive it,
// for the benchmarks that time whole frames.
#include <memory>
#include <string_view>

#include "board/AsyncTask.h"
#include "core/CatalogLoader.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "platform/local/LocalRandom.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "platform/testing/RecordingSoundPlayer.h"
#include "platform/testing/TestHaptics.h"
#include "screens/Game.h"
#include "ui/Node.h"

struct PlayedGame {
  MemoryFileSystem files;
  MemoryPreferenceStore prefs;
  ManualClock clock;
  RecordingSoundPlayer sound;
  TestHaptics haptics;
  LocalRandom random{7};
  std::unique_ptr<Game> game;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      AsyncTask::WaitAll();
      clock.Advance(1.0 / 60.0);
      game->Step(1.0 / 60.0);
    }
  }
  bool Tap(std::string_view path) {
    ui::Node* node = game->FindVisible(path);
    if (!node) return false;
    game->PointerDown(node->WorldRect().Center());
    Frames(1);
    game->PointerUp(node->WorldRect().Center());
    Frames(30);
    return true;
  }

  // The title of a first start.
  bool Open() {
    Log::SetSuppressed(true);
    CatalogLoadResult loaded = LoadCatalog(WORDSEARCH_CONTENT_DIR);
    if (!loaded.ok()) return false;
    Services s;
    s.files = &files;
    s.prefs = &prefs;
    s.clock = &clock;
    s.random = &random;
    s.sound = &sound;
    s.haptics = &haptics;
    GameOptions options;
    options.seed = 7;
    game = std::make_unique<Game>(loaded.catalog, s, options);
    Frames(30);
    return true;
  }
  // From the title of a first start to the first board, the avatar's greeting closed.
  bool ReachBoard() {
    if (!Tap("title/play") || !Tap("newcomer/content/panel/collect") || !Tap("pickchar/list/content/Mia")) return false;
    Frames(60);
    Tap("game/talk");
    return game->Controller().ActiveBoard() != nullptr;
  }
  bool Start() { return Open() && ReachBoard() && PlayHardBoard(); }
  // A 15 x 15 board with three words found.
  bool PlayHardBoard() {
    // The hardest difficulty is the 15 x 15 board.
    WordSearchController& c = game->Controller();
    for (size_t i = 0; i < c.DifficultyInfos().size(); ++i)
      if (c.DifficultyInfos()[i].boardRowSize == 15) c.SetSelectedDifficulty(static_cast<int>(i));
    c.StartCategory(0);
    Frames(90);
    const Board* board = c.ActiveBoard();
    if (!board || board->rowSize != 15) return false;
    const Board copy = board->Copy();
    for (size_t i = 0; i < 3 && i < copy.wordPlacements.size(); ++i) {
      const auto& p = copy.wordPlacements[i];
      const Position end = p->EndPosition();
      const auto from = game->GridCellCenter(p->startingPosition.row, p->startingPosition.col);
      const auto to = game->GridCellCenter(end.row, end.col);
      if (!from || !to) return false;
      game->PointerDown(*from);
      Frames(1);
      for (int k = 1; k <= 8; ++k) {
        game->PointerMove(*from + (*to - *from) * (static_cast<float>(k) / 8.0f));
        Frames(1);
      }
      game->PointerUp(*to);
      Frames(1);
    }
    Frames(120);  // found words have risen and faded
    return c.FoundWords().size() == 3;
  }
  ~PlayedGame() {
    game.reset();
    Log::SetSuppressed(false);
  }
};
