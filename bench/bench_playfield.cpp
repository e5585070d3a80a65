// One frame of the play field with a drag in progress: a 720 x 1280 stage holding the
// letter grid with a 15 x 15 board (the shipped look from content/playfield.json), the
// pointer moved to a new place every frame, then the stage's frame step (waits, tweens,
// component updates such as the letters' animators, layout). No drawing.
// Target: at most 0.2 ms per frame.
//
//   build/bench_playfield [--benchmark_filter=...]
//
// The variant "WithListAndHint" adds the word list of the board and a letter running
// its hint animation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "core/CatalogLoader.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "ui/Stage.h"
#include "playfield/CharacterGrid.h"
#include "playfield/PlayfieldSettings.h"
#include "playfield/WordList.h"

namespace {

constexpr int kSize = 15;

Board RandomBoard(uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> letter(0, 25);
  Board b;
  b.rowSize = kSize;
  b.columnSize = kSize;
  b.boardCharacters.assign(kSize, std::vector<char16_t>(kSize));
  for (auto& row : b.boardCharacters)
    for (auto& c : row) c = static_cast<char16_t>(u'a' + letter(gen));
  // Twelve listed words along the rows, so the list has entries.
  for (int i = 0; i < 12; ++i) {
    std::u16string w(b.boardCharacters[static_cast<size_t>(i)].begin(), b.boardCharacters[static_cast<size_t>(i)].begin() + 5);
    auto p = std::make_shared<WordPlacement>();
    p->word = w;
    p->startingPosition = Position(i, 0);
    p->horizontalDirection = 1;
    b.wordPlacements.push_back(p);
    b.usedWords.push_back(w);
  }
  return b;
}

struct Scene {
  ui::Stage stage;
  std::unique_ptr<WordSearchController> controller;
  std::unique_ptr<CharacterGrid> grid;
  std::unique_ptr<WordList> list;

  explicit Scene(bool withList) {
    Log::SetEnabled(false);
    const std::string content = WORDSEARCH_CONTENT_DIR;
    CatalogLoadResult catalog = LoadCatalog(content);
    const PlayfieldSettings look = LoadPlayfieldSettings(content + "/" + PlayfieldSettings::FileName).settings;
    controller = std::make_unique<WordSearchController>(std::move(catalog.catalog), Services{});
    controller->SetSelectedMode(0);

    ui::Node& gridNode = stage.Root().CreateChild("grid");
    gridNode.Place({0, 0}, {20, 260}, {680, 780});
    grid = std::make_unique<CharacterGrid>(gridNode, stage.Tweens(), controller.get(), look.characterGrid);
    grid->Initialize();
    if (withList) {
      ui::Node& listNode = stage.Root().CreateChild("word_list");
      listNode.Place({0, 0}, {20, 60}, {680, 180});
      list = std::make_unique<WordList>(listNode, stage.Tweens(), controller.get(), look.wordList);
      list->Initialize();
    }
    controller->SetBoardViews(grid.get(), list.get());
    controller->SetActiveBoard(RandomBoard(7));
    if (withList) grid->OnClickEffect({3, 3});
    // Let the fade-ins end so the frames measured are those of steady play.
    for (int i = 0; i < 40; ++i) stage.Update(1.0f / 60);
    stage.Input().PointerDown(Centre(7, 7));
  }

  ui::Vec2 Centre(int row, int col) const { return grid->ScreenPositionOf(*grid->CellAt(row, col)); }
};

void RunDrag(benchmark::State& state, bool withList) {
  Scene scene(withList);
  // The pointer circles the start cell, crossing every direction and leaving the grid.
  const ui::Vec2 centre = scene.Centre(7, 7);
  const float radius = scene.grid->CellFullWidth() * 8.5f;
  int frame = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(frame++) * 0.05f;
    const float r = radius * (0.3f + 0.7f * std::fabs(std::sin(a * 0.37f)));
    scene.stage.Input().PointerMove(centre + ui::Vec2(std::cos(a) * r, std::sin(a) * r));
    scene.stage.Update(1.0f / 60);
  }
  if (!scene.grid->isSelecting) state.SkipWithError("the drag was not under way");
}

void BM_DragFrame15x15(benchmark::State& state) { RunDrag(state, false); }
void BM_DragFrame15x15WithListAndHint(benchmark::State& state) { RunDrag(state, true); }

}  // namespace

BENCHMARK(BM_DragFrame15x15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragFrame15x15WithListAndHint)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
