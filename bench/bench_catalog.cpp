// Reading and checking the shipped content: LoadCatalog alone, and the word-file
// validation that `wordsearch-cli validate` adds on top.
#include <benchmark/benchmark.h>

#include "core/CatalogLoader.h"

namespace {

void LoadShippedCatalog(benchmark::State& state) {
  for (auto _ : state) {
    auto loaded = LoadCatalog(WORDSEARCH_CONTENT_DIR);
    benchmark::DoNotOptimize(loaded.faults.size());
  }
}
BENCHMARK(LoadShippedCatalog)->Unit(benchmark::kMillisecond);

void ValidateShippedWordFiles(benchmark::State& state) {
  const auto loaded = LoadCatalog(WORDSEARCH_CONTENT_DIR);
  if (!loaded.ok()) state.SkipWithError("the shipped catalog has faults");
  for (auto _ : state) benchmark::DoNotOptimize(CheckWordFiles(loaded.catalog).size());
}
BENCHMARK(ValidateShippedWordFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
