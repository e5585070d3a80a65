// wordsearch-cli: boards and content from the command line.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "board/AsyncTask.h"
#include "board/BoardBench.h"
#include "core/BoardForm.h"
#include "core/CatalogLoader.h"
#include "core/ListExtensions.h"
#include "core/WordSearchController.h"
#include "platform/ContentFolder.h"
#include "platform/Log.h"
#include "platform/Version.h"
#include "platform/Utf.h"
#include "platform/local/LocalRandom.h"

namespace {

std::string DefaultContentDir() { return content_folder::Find(); }

std::vector<std::u16string> ReadWordLines(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::u16string> words;
  ok = static_cast<bool>(in);
  std::string line;
  while (ok && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (auto w = utf::FromUtf8(line)) words.push_back(std::move(*w));
  }
  return words;
}

template <typename List, typename NameOf>
int FindIndex(const List& list, const std::string& name, NameOf nameOf) {
  for (size_t i = 0; i < list.size(); ++i)
    if (nameOf(list[i]) == name) return static_cast<int>(i);
  return -1;
}

void PrintBoardText(const Board& b) {
  for (const auto& row : b.boardCharacters) {
    std::string line;
    for (char16_t c : row) {
      std::u16string one(1, c);
      std::string s = utf::ToUtf8(one);
      for (auto& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      line += s + " ";
    }
    std::printf("%s\n", line.c_str());
  }
  std::printf("\nWords (%zu):\n", b.usedWords.size());
  for (const auto& p : b.wordPlacements) {
    std::printf("  %-12s row %d col %d direction (%d,%d)\n", utf::ToUtf8(p->word).c_str(), p->startingPosition.row,
                p->startingPosition.col, p->verticalDirection, p->horizontalDirection);
  }
}

int Generate(const std::string& contentDir, const std::string& mode, const std::string& difficulty,
             const std::string& category, std::optional<uint64_t> seed, bool asJson) {
  auto loaded = LoadCatalog(contentDir);
  if (!loaded.ok()) {
    for (const auto& f : loaded.faults) std::fprintf(stderr, "%s: %s: %s\n", f.file.c_str(), f.field.c_str(), f.reason.c_str());
    return 2;
  }
  const uint64_t s = seed ? *seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  ListExtensions::Seed(s);
  LocalRandom random(s);
  Services services;
  services.random = &random;
  WordSearchController controller(std::move(loaded.catalog), services);
  controller.SetBoardSeed(s);

  if (!mode.empty()) {
    int i = FindIndex(controller.ModeInfos(), mode, [](const auto& m) { return m.modeName; });
    if (i < 0) { std::fprintf(stderr, "error: unknown mode '%s'\n", mode.c_str()); return 2; }
    controller.SetSelectedMode(i);
  }
  if (!difficulty.empty()) {
    int i = FindIndex(controller.DifficultyInfos(), difficulty, [](const auto& d) { return d.difficultyName; });
    if (i < 0) { std::fprintf(stderr, "error: unknown difficulty '%s'\n", difficulty.c_str()); return 2; }
    controller.SetSelectedDifficulty(i);
  }
  int categoryIndex = 0;
  if (!category.empty()) {
    categoryIndex = FindIndex(controller.CategoryInfos(), category, [](const auto& c) { return c.categoryName; });
    if (categoryIndex < 0) { std::fprintf(stderr, "error: unknown category '%s'\n", category.c_str()); return 2; }
  }
  if (controller.CategoryInfos().empty()) { std::fprintf(stderr, "error: the catalog has no categories\n"); return 2; }
  controller.StartCategory(categoryIndex);
  while (controller.ActiveBoardState() == WordSearchController::BoardState::Generating) {
    AsyncTask::PollAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const Board* board = controller.ActiveBoard();
  if (!board) { std::fprintf(stderr, "error: the board could not be generated\n"); return 1; }
  if (asJson) {
    std::printf("%s\n", BoardFormText(*board).c_str());
  } else {
    std::printf("%s / %s / %s (seed %llu)\n\n", controller.ActiveMode()->modeName.c_str(),
                controller.ActiveDifficulty()->difficultyName.c_str(), controller.ActiveCategory()->categoryName.c_str(),
                static_cast<unsigned long long>(s));
    PrintBoardText(*board);
  }
  return 0;
}

int Validate(const std::string& contentDir) {
  auto loaded = LoadCatalog(contentDir);
  auto faults = loaded.faults;
  // The loader keeps what was sound, so the word files of the sound categories are
  // checked even when the catalog has faults of its own.
  auto wordFaults = ValidateWordFiles(loaded.catalog);
  faults.insert(faults.end(), wordFaults.begin(), wordFaults.end());
  for (const auto& f : faults) std::printf("%s: %s: %s\n", f.file.c_str(), f.field.c_str(), f.reason.c_str());
  if (faults.empty()) {
    std::printf("content OK: %zu modes, %zu difficulties, %zu categories, %zu avatars, %zu daily avatars\n",
                loaded.catalog.modeInfos.size(), loaded.catalog.difficultyInfos.size(),
                loaded.catalog.categoryInfos.size(), loaded.catalog.charInfos.size(),
                loaded.catalog.dailyCharInfos.size());
    return 0;
  }
  std::printf("%zu fault(s)\n", faults.size());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Word search boards and content"};
  app.require_subcommand(1);
  app.set_version_flag("--version", version::Text("wordsearch-cli"));
  std::string contentDir = DefaultContentDir();
  app.add_option("--content", contentDir, "Content folder")->check(CLI::ExistingDirectory);

  auto* gen = app.add_subcommand("generate", "Generate and print a board");
  std::string mode, difficulty, category;
  std::optional<uint64_t> seed;
  bool json = false;
  gen->add_option("--mode", mode, "Mode name (default: the first)");
  gen->add_option("--difficulty", difficulty, "Difficulty name (default: the first)");
  gen->add_option("--category", category, "Category name (default: the first)");
  gen->add_option("--seed", seed, "Seed for a repeatable board");
  gen->add_flag("--json", json, "Print the board form as one JSON document");

  auto* val = app.add_subcommand("validate", "Check the catalog and word files");

  auto* bench = app.add_subcommand("bench", "Measure the board generator");
  BenchOptions opts;
  std::string wordsFile, filterFile;
  bool benchJson = false;
  bench->add_option("--rows", opts.rows, "Rows")->required()->check(CLI::Range(1, 200));
  bench->add_option("--cols", opts.cols, "Columns")->required()->check(CLI::Range(1, 200));
  bench->add_option("--count", opts.count, "Words per board")->required()->check(CLI::Range(0, 1000));
  bench->add_option("--min", opts.minLen, "Shortest word length")->required()->check(CLI::Range(1, 1000));
  bench->add_option("--max", opts.maxLen, "Longest word length")->required()->check(CLI::Range(1, 1000));
  bench->add_option("--words-file", wordsFile, "Word file (default: every category of the catalog)")
      ->check(CLI::ExistingFile);
  bench->add_option("--filter-file", filterFile, "Filter word file (default: the catalog's)")->check(CLI::ExistingFile);
  bench->add_option("--boards", opts.boards, "Boards to generate")->check(CLI::Range(1, 10000000));
  bench->add_option("--seed", opts.seed, "Seed");
  bench->add_flag("--json", benchJson, "Print one JSON line");

  bool verbose = false;
  app.add_flag("--verbose", verbose, "Write the game's informational log to stderr (warnings and errors always are)");
  CLI11_PARSE(app, argc, argv);
  // Data goes to stdout; information lines only when asked for, whatever the build.
  Log::SetInfoMode(verbose ? Log::InfoMode::Always : Log::InfoMode::Never);

  if (*gen) return Generate(contentDir, mode, difficulty, category, seed, json);
  if (*val) return Validate(contentDir);
  if (*bench) {
    if (opts.minLen > opts.maxLen) { std::fprintf(stderr, "error: --min is greater than --max\n"); return 2; }
    bool ok = true;
    if (!wordsFile.empty()) {
      opts.words = ReadWordLines(wordsFile, ok);
      if (!ok) { std::fprintf(stderr, "error: cannot read %s\n", wordsFile.c_str()); return 2; }
    }
    if (!filterFile.empty()) {
      opts.filters = ReadWordLines(filterFile, ok);
      if (!ok) { std::fprintf(stderr, "error: cannot read %s\n", filterFile.c_str()); return 2; }
    }
    if (wordsFile.empty() || filterFile.empty()) {
      auto loaded = LoadCatalog(contentDir);
      if (!loaded.ok()) { std::fprintf(stderr, "error: the catalog is invalid (run validate)\n"); return 2; }
      if (wordsFile.empty()) {
        for (const auto& c : loaded.catalog.categoryInfos) {
          auto more = ReadWordLines(loaded.catalog.contentDir + "/" + c.wordsFile, ok);
          opts.words.insert(opts.words.end(), more.begin(), more.end());
        }
      }
      if (filterFile.empty())
        for (const auto& f : loaded.catalog.filterWords) opts.filters.push_back(utf::FromUtf8Lenient(f));
    }
    const BenchResult r = RunBench(opts);
    if (benchJson) {
      std::printf("{\"boards\":%d,\"boards_per_s\":%.1f,\"median_us\":%.2f,\"p99_us\":%.2f,\"mean_placed\":%.3f,"
                  "\"all_placed_fraction\":%.5f}\n",
                  r.boards, r.boards_per_s, r.median_us, r.p99_us, r.mean_placed, r.all_placed_fraction);
    } else {
      std::printf("boards %d, %.1f boards/s, median %.2f us, p99 %.2f us, mean placed %.3f, all placed %.3f%%\n",
                  r.boards, r.boards_per_s, r.median_us, r.p99_us, r.mean_placed, 100.0 * r.all_placed_fraction);
    }
    return 0;
  }
  return 0;
}
