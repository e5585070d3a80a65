// Printable sheets: 100 Hard puzzles with their answer pages, boards made and the PDF
// written, as `wordsearch-cli print --count 100 --answers` does (target: under 2 s).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/CatalogLoader.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "print/PuzzleSheet.h"
#include "print/SheetPuzzles.h"

namespace {

// Times puzzle making and PDF writing together; the catalog and the controller are set up once,
// outside the loop.
void PrintHundredWithAnswers(benchmark::State& state) {
  Log::SetSuppressed(true);
  auto loaded = LoadCatalog(WORDSEARCH_CONTENT_DIR);
  if (!loaded.ok()) state.SkipWithError("the shipped catalog has faults");
  WordSearchController controller(std::move(loaded.catalog), Services{});
  SheetRequest request;
  // Takes the last difficulty in the catalog's order, so the measurement follows whatever is
  // listed there.
  request.difficultyIndex = static_cast<int>(controller.DifficultyInfos().size()) - 1;
  request.count = 100;
  request.seed = 1;
  SheetOptions options;
  options.answers = true;
  const std::string pdf = (std::filesystem::temp_directory_path() / "bench_print.pdf").string();
  for (auto _ : state) {
    std::string error;
    const auto puzzles = MakeSheetPuzzles(controller, request, error);
    // A short result is the sign of failure, with the reason left in error.
    if (puzzles.size() != 100) state.SkipWithError(error.c_str());
    const std::string failed = WritePuzzleSheets(pdf, puzzles, options);
    if (!failed.empty()) state.SkipWithError(failed.c_str());
    // Gives every iteration a fresh set of puzzles, while the sequence stays repeatable from seed
    // 1.
    ++request.seed;
  }
  // Each iteration writes to the same path, so this is the size of the last document only.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
  std::filesystem::remove(pdf);
}
BENCHMARK(PrintHundredWithAnswers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
