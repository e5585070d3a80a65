// Printable sheets: 100 Hard puzzles with their answer pages, boards made and the PDF
// written, as `wordsearch-cli print --count 100 --answers` does (target: under 2 s).
#include <benchmark/benchmark.h>

#include "core/CatalogLoader.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "print/PuzzleSheet.h"
#include "print/SheetPuzzles.h"

namespace {

void PrintHundredWithAnswers(benchmark::State& state) {
  Log::SetSuppressed(true);
  auto loaded = LoadCatalog(WORDSEARCH_CONTENT_DIR);
  if (!loaded.ok()) state.SkipWithError("the shipped catalog has faults");
  WordSearchController controller(std::move(loaded.catalog), Services{});
  SheetRequest request;
  request.difficultyIndex = static_cast<int>(controller.DifficultyInfos().size()) - 1;
  request.count = 100;
  request.seed = 1;
  SheetOptions options;
  options.answers = true;
  // The longest title allowed, which never fits its line: the cut is found on every page.
  if (state.range(0)) options.title = std::string(SheetOptions::kMaxTitleLength, 'W');
  std::string pdf;
  for (auto _ : state) {
    std::string error;
    const auto puzzles = MakeSheetPuzzles(controller, request, error);
    if (puzzles.size() != 100) state.SkipWithError(error.c_str());
    const std::string failed = RenderPuzzleSheets(puzzles, options, pdf);
    if (!failed.empty()) state.SkipWithError(failed.c_str());
    ++request.seed;
  }
  state.counters["bytes"] = static_cast<double>(pdf.size());
}
// 0: the usual title; 1: the longest title allowed.
BENCHMARK(PrintHundredWithAnswers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
