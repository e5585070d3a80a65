// Start-up cost of the content: reading the catalog and loading and cleaning every
// category's word file, and one very large category against 1,000 filter words.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/CatalogLoader.h"
#include "core/WordSearchController.h"
#include "platform/Language.h"
#include "platform/Log.h"
#include "platform/Texts.h"
#include "platform/testing/MemoryPreferenceStore.h"

namespace {

// Each pass loads the catalog afresh because the controller takes it over by std::move; loading,
// construction and destruction of the controller all fall inside the timing. The content must hold
// at least one category, since front() on an empty list is undefined.
void ShippedContent(benchmark::State& state) {
  Log::SetEnabled(false);
  for (auto _ : state) {
    auto loaded = LoadCatalog(WORDSEARCH_CONTENT_DIR);
    WordSearchController controller(std::move(loaded.catalog), Services{});
    // Set again after construction, so logging is off for the next pass even if building a
    // controller changes the switch.
    Log::SetEnabled(false);
    benchmark::DoNotOptimize(controller.WordsOf(controller.CategoryInfos().front().categoryName).size());
  }
}
BENCHMARK(ShippedContent)->Unit(benchmark::kMillisecond);

// The same start-up for a player of one language: only that language's catalog is read
// (English is built in and reads none).
void ShippedContentInLanguage(benchmark::State& state, const char* code) {
  Log::SetEnabled(false);
  MemoryPreferenceStore prefs;
  prefs.SetString(language::kPreferenceKey, code);
  Services services;
  // The services hold a plain pointer, so prefs stands outside the loop and outlives the
  // controllers that use it.
  services.prefs = &prefs;
  for (auto _ : state) {
    auto loaded = LoadCatalog(WORDSEARCH_CONTENT_DIR);
    WordSearchController controller(std::move(loaded.catalog), services);
    Log::SetEnabled(false);
    benchmark::DoNotOptimize(tr::Text("title.tagline").size());
  }
}
BENCHMARK_CAPTURE(ShippedContentInLanguage, en, "en")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShippedContentInLanguage, es, "es")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShippedContentInLanguage, de, "de")->Unit(benchmark::kMillisecond);

std::string RandomWord(std::mt19937& gen, int minLen, int maxLen) {
  // Both bounds are inclusive: 3 and 10 give lengths 3 to 10, and 0 to 25 gives 'a' to 'z'.
  std::uniform_int_distribution<int> len(minLen, maxLen), letter(0, 25);
  std::string w(static_cast<size_t>(len(gen)), 'a');
  for (auto& ch : w) ch = static_cast<char>('a' + letter(gen));
  return w;
}

void LargeCategory(benchmark::State& state) {
  Log::SetEnabled(false);
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "ws_bench_large";
  fs::create_directories(dir / "words");
  // The fixed seed gives a build the same words and filters on each run, so its timings can be
  // compared.
  std::mt19937 gen(5);
  {
    // The inner block closes the stream, which flushes the file before the first controller reads
    // it.
    std::ofstream out(dir / "words/large.txt");
    // Repeats occur: about 6,250 words have three letters, drawn from 17,576 combinations.
    for (int i = 0; i < 50000; ++i) out << RandomWord(gen, 3, 10) << "\n";
  }
  catalog::Catalog cat;
  cat.contentDir = dir.string();
  catalog::DifficultyInfo d;
  d.difficultyName = "Hard";
  d.minWordLength = 3;
  d.maxWordLength = 10;
  cat.difficultyInfos = {d};
  cat.categoryInfos = {{"large", 0, "", "words/large.txt", 0, "", {}}};
  for (int i = 0; i < 1000; ++i) cat.filterWords.push_back(RandomWord(gen, 4, 7));
  for (auto _ : state) {
    WordSearchController controller(cat, Services{});
    Log::SetEnabled(false);
    benchmark::DoNotOptimize(controller.WordsOf("large").size());
  }
  fs::remove_all(dir);
}
BENCHMARK(LargeCategory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
