// Save and LoadSave of a full game: a 15 x 15 board with 16 words, 300 counters and 50
// names in each list.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "board/BoardCreator.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "platform/local/LocalFileSystem.h"
#include "platform/local/LocalPreferenceStore.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"

namespace {

catalog::Catalog BenchCatalog() {
  catalog::Catalog c;
  catalog::ModeInfo m;
  m.modeName = "Normal";
  c.modeInfos = {m};
  catalog::DifficultyInfo d;
  d.difficultyName = "Hard";
  d.boardRowSize = d.boardColumnSize = 15;
  d.maxWords = 16;
  d.minWordLength = 5;
  d.maxWordLength = 10;
  c.difficultyInfos = {d};
  c.categoryInfos = {{"bench", 0, "", "", 0, "", {}}};
  catalog::CharInfo a;
  a.charName = "fox";
  c.charInfos = {a};
  c.fontInfos = {catalog::FontInfo{"Classic", "", "", "", ""}};
  c.bgInfos = {catalog::BgInfo{"Meadow", "", {}}};
  return c;
}

Board FullBoard() {
  BoardConfig config;
  config.rowSize = config.columnSize = 15;
  for (const char16_t* w : {u"elephant", u"giraffe", u"penguin", u"dolphin", u"kangaroo", u"leopard", u"buffalo",
                            u"hamster", u"squirrel", u"tortoise", u"flamingo", u"pelican", u"peacock", u"raccoon",
                            u"meerkat", u"gorilla"})
    config.words.emplace_back(w);
  config.seed = 7;
  return *BoardCreator::Generate(config);
}

struct Fixture {
  explicit Fixture(IFileSystem* disk = nullptr, IPreferenceStore* diskPrefs = nullptr) {
    Log::SetSuppressed(true);
    services.files = disk ? disk : &files;
    services.prefs = diskPrefs ? diskPrefs : &prefs;
    controller = std::make_unique<WordSearchController>(BenchCatalog(), services);
    controller->SetActiveBoard(FullBoard());
    for (int i = 0; i < 300; ++i)
      controller->PlayCount(WordSearchController::PlayCountType::Word, "counter" + std::to_string(i), i, false);
    for (int i = 0; i < 50; ++i) {
      controller->AddBuyChar("char" + std::to_string(i), false);
      controller->AddBuyCategory("category" + std::to_string(i), false);
      controller->OnReportAchievementCallBack(true, "achievement" + std::to_string(i));
    }
  }
  MemoryFileSystem files;
  MemoryPreferenceStore prefs;
  Services services;
  std::unique_ptr<WordSearchController> controller;
};

void SaveFull(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) f.controller->Save();
  state.counters["bytes"] = static_cast<double>(f.files.ReadFile(f.controller->SaveFilePath())->size());
}
BENCHMARK(SaveFull)->Unit(benchmark::kMicrosecond);

void LoadSaveFull(benchmark::State& state) {
  Fixture f;
  f.controller->Save();
  const std::string saved = *f.files.ReadFile(f.controller->SaveFilePath());
  // LoadSave appends to lists it finds filled, so each run loads into a fresh start-up
  // state: the file is read by a new controller's start-up, minus that start-up's own cost.
  MemoryFileSystem files;
  MemoryPreferenceStore prefs;
  Services services;
  services.files = &files;
  services.prefs = &prefs;
  for (auto _ : state) {
    state.PauseTiming();
    // LoadSave appends to the lists it finds filled, so each run loads into a fresh
    // start-up state; building and dropping that controller is not measured.
    files.files.clear();
    auto fresh = std::make_unique<WordSearchController>(BenchCatalog(), services);
    files.WriteFile(fresh->SaveFilePath(), saved);
    state.ResumeTiming();
    fresh->LoadSave();
    benchmark::DoNotOptimize(fresh->ActiveBoard());
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadSaveFull)->Unit(benchmark::kMicrosecond);

// A folder for the real writes: under $BENCH_SAVE_DIR (a slow disk, a USB stick) when set,
// else the temporary directory.
std::string BenchFolder() {
  const char* base = std::getenv("BENCH_SAVE_DIR");
  std::string folder = std::string(base && *base ? base : "/tmp") + "/bench-save-XXXXXX";
  return mkdtemp(folder.data()) ? folder : std::string();
}

// What a payment costs now that every one is saved at once: the whole document written
// to a real folder, fsync-ed and renamed.
void SaveFullToDisk(benchmark::State& state) {
  const std::string folder = BenchFolder();
  if (folder.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    LocalFileSystem disk(folder);
    Fixture f(&disk);
    for (auto _ : state) f.controller->Save();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(SaveFullToDisk)->Unit(benchmark::kMicrosecond);

// One found word, as the player's drag ends: the word marked, the save of the whole game
// (the board, 300 counters, 50 names a list) and the preferences flushed, on a real folder.
// The board is dealt again, untimed, before its last word, so no run finishes it.
// Arg 0: written at once, what the frame waited for before; 1: as the desktop game writes,
// through the write queue (what the frame waits for now), the queue finished untimed at the end.
void FoundWordSaveToDisk(benchmark::State& state) {
  const std::string folder = BenchFolder();
  if (folder.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    LocalFileSystem disk(folder);
    if (state.range(0) == 1) disk.WriteInBackground();
    LocalPreferenceStore prefs(disk);
    Fixture f(&disk, &prefs);
    const Board board = FullBoard();
    size_t next = 0;
    for (auto _ : state) {
      if (next + 1 == board.usedWords.size()) {
        state.PauseTiming();
        f.controller->SetActiveBoard(board);
        next = 0;
        state.ResumeTiming();
      }
      f.controller->SetWordFound(board.usedWords[next++]);
    }
    state.counters["bytes"] = static_cast<double>(disk.ReadFile(f.controller->SaveFilePath())->size());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(FoundWordSaveToDisk)->Arg(0)->Arg(1)->ArgName("queued")->Unit(benchmark::kMicrosecond);

// Start-up on a save whose lists were blown up by hand: linear in their length.
void LoadSaveHugeLists(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string names;
  for (int i = 0; i < n; ++i) names += (i ? ",\"c" : "\"c") + std::to_string(i) + "\"";
  const std::string doc = "{\"BadgeCategorys\":[" + names + "],\"BuyChars\":[" + names + "]}";
  MemoryFileSystem files;
  MemoryPreferenceStore prefs;
  Services services;
  services.files = &files;
  services.prefs = &prefs;
  for (auto _ : state) {
    state.PauseTiming();
    files.files.clear();
    auto fresh = std::make_unique<WordSearchController>(BenchCatalog(), services);
    state.ResumeTiming();
    fresh->ApplySaveJson(doc);
    benchmark::DoNotOptimize(fresh->BadgeCategorys().size());
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}
BENCHMARK(LoadSaveHugeLists)->Arg(10000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
