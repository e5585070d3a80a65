// Board generation speed: median and 99th-percentile time of one finished board
// (attempts + fill) for the three shipped difficulties, with the shipped filter list
// (or a built-in one of the same kind), with a 1,000-word filter list and with none.
//
//   build/bench_board [--benchmark_filter=...]
//
// Word and filter lists come from content/ when present; words that read a filter word
// forwards or backwards are left out first, as content validation would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/BoardCreator.h"
#include "board/FilterIndex.h"
#include "platform/Utf.h"

namespace {

using Words = std::vector<std::u16string>;

const char* const kBuiltInWords[] = {
    "cat", "dog", "cow", "pig", "fox", "owl", "bee", "ant", "bat", "elk", "yak", "hen", "emu", "ram", "eel", "cod",
    "bear", "wolf", "lion", "deer", "frog", "duck", "goat", "lamb", "mole", "moth", "seal", "swan", "toad", "crab",
    "hare", "mink", "newt", "puma", "wasp", "lynx", "orca", "tuna", "kiwi", "pear", "plum", "lime", "date", "corn",
    "bean", "kale", "leek", "okra", "rice", "milk", "cake", "soup", "salt", "tree", "leaf", "rain", "snow", "wind",
    "moon", "star", "ship", "boat", "bike", "road", "lake", "hill", "rock", "sand", "fern", "rose", "lily", "iris",
    "tiger", "zebra", "horse", "sheep", "camel", "llama", "otter", "panda", "koala", "moose", "bison", "hippo",
    "rhino", "shark", "whale", "squid", "snail", "eagle", "raven", "robin", "finch", "heron", "crane", "stork",
    "apple", "grape", "melon", "lemon", "mango", "peach", "guava", "olive", "berry", "onion", "chard", "cress",
    "bread", "honey", "pasta", "pizza", "salad", "toast", "cloud", "storm", "frost", "river", "ocean", "beach",
    "coral", "plant", "tulip", "daisy", "lilac", "maple", "cedar", "piano", "flute", "drums", "cello", "banjo",
    "train", "plane", "truck", "ferry", "canoe", "yacht", "wagon", "comet", "orbit", "earth", "venus", "pluto",
    "rabbit", "donkey", "monkey", "turtle", "lizard", "parrot", "pigeon", "falcon", "beaver", "badger", "ferret",
    "jaguar", "salmon", "oyster", "shrimp", "walrus", "cherry", "banana", "orange", "papaya", "quince", "tomato",
    "potato", "carrot", "pepper", "radish", "turnip", "celery", "garlic", "fennel", "butter", "cheese", "yogurt",
    "muffin", "cookie", "waffle", "breeze", "thunder", "summer", "winter", "autumn", "spring", "planet", "meteor",
    "rocket", "galaxy", "nebula", "guitar", "violin", "trumpet", "bridge", "tunnel", "forest", "desert", "island",
    "valley", "canyon", "meadow", "garden", "flower", "orchid", "violet", "dahlia", "willow", "spruce", "dolphin",
    "giraffe", "leopard", "cheetah", "buffalo", "gorilla", "penguin", "pelican", "ostrich", "peacock", "octopus",
    "lobster", "sardine", "hamster", "raccoon", "panther", "apricot", "coconut", "avocado", "lettuce", "cabbage",
    "spinach", "parsley", "pumpkin", "noodles", "pancake", "biscuit", "rainbow", "drizzle", "tornado", "blizzard",
    "sunrise", "sunset", "mercury", "jupiter", "saturn", "neptune", "asteroid", "harmonica", "clarinet", "trombone",
    "bicycle", "scooter", "tractor", "caravan", "airship", "volcano", "glacier", "lagoon", "prairie", "jasmine",
    "magnolia", "sunflower", "elephant", "squirrel", "kangaroo", "flamingo", "antelope", "hedgehog", "mosquito",
    "seahorse", "reindeer", "platypus", "starfish", "pineapple", "blueberry", "raspberry", "mandarin", "tangerine",
    "cucumber", "broccoli", "zucchini", "eggplant", "beetroot", "chestnut", "sandwich", "dumpling", "meatball",
    "cupcake", "pretzel", "hurricane", "lightning", "snowflake", "moonlight", "telescope", "astronaut", "satellite",
    "spaceship", "accordion", "saxophone", "xylophone", "submarine", "motorbike", "skateboard", "helicopter",
    "waterfall", "mountain", "crocodile", "alligator", "butterfly", "chameleon", "porcupine", "armadillo",
    "dragonfly", "jellyfish", "nightingale", "woodpecker", "grapefruit", "watermelon", "strawberry", "blackberry",
    "cranberry", "artichoke", "asparagus", "cauliflower", "spaghetti", "chocolate", "marshmallow", "pancakes",
    "windstorm", "sandstorm", "rainstorm", "thunderbolt", "moonstone", "stargazer", "bluebell", "buttercup",
    "honeysuckle", "sunshine", "lighthouse", "tambourine", "ambulance", "firetruck", "wheelbarrow", "toboggan",
};

// Crude words of the kind a shipped filter list holds.
const char* const kBuiltInFilters[] = {
    "arse", "arsed", "bum", "bums", "butt", "crap", "crappy", "damn", "damned", "fart", "farts", "farty", "piss",
    "pissed", "pisser", "poop", "turd", "turds", "wank", "wanker", "wanky", "twat", "twats", "prat", "prats", "git",
    "gits", "sod", "sodding", "bugger", "bollock", "bloody", "shag", "shagged", "slag", "slags", "tosser", "knob",
    "knobs", "minger", "munter", "pillock", "plonker", "numpty", "dork", "dweeb", "doofus", "nitwit", "dimwit",
    "twit", "moron", "idiot", "cretin", "imbecile", "loser", "sucker", "jerk", "screwed", "hooker", "pimp", "pervert",
    "perv", "sleaze", "skank", "boozer", "druggy", "junkie", "spliff", "toke", "bong", "puke", "vomit", "barf",
    "snot", "booger", "crud", "scum", "scumbag", "sleazy", "trashy", "crotch", "boob", "boobs", "booty", "nude",
    "nudes", "sexy", "horny", "randy", "kinky", "lewd", "smut", "smutty", "porn", "porno", "xxx", "boner", "frig",
    "feck", "fecking", "frigging", "effing", "bellend", "wazzock", "berk", "tit", "tits", "titty", "dick", "dicks",
    "cock", "cocks", "prick", "pricks", "shit", "shits", "shitty", "fuck", "fucks", "fucker", "bitch", "bitchy",
    "bastard", "slut", "sluts", "whore", "douche", "dildo", "jizz", "pube", "pubes", "orgy", "milf", "anal", "anus",
};

// Trims blanks at both ends, and the '\r' that getline leaves on lines ending in CRLF, then
// decodes the rest. "  cat \r" gives "cat"; a line of blanks alone is emptied by the loop, so the
// search finds nothing and the result is empty.
std::u16string Clean(const std::string& line) {
  std::string s = line;
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t i = s.find_first_not_of(" \t");
  return i == std::string::npos ? u"" : utf::FromUtf8Lenient(s.substr(i));
}

// Appends to `out` without clearing it, so several files can be gathered into one list. A file
// that can't be opened adds nothing, because the first getline fails; callers notice only by the
// size of the list. Blanks are trimmed before the '#' test, so an indented comment line is skipped
// as well.
void ReadLines(const std::string& path, Words& out) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::u16string w = Clean(line);
    if (!w.empty() && w[0] != u'#') out.push_back(std::move(w));
  }
}

std::string ContentDir() {
#ifdef WORDSEARCH_CONTENT_DIR
  return WORDSEARCH_CONTENT_DIR;
#else
  return "content";
#endif
}

Words LoadWords() {
  Words words;
  std::error_code ec;
  // With the error code passed in, a missing folder yields an empty range instead of an exception,
  // and the built-in words below take over.
  for (const auto& entry : std::filesystem::directory_iterator(ContentDir() + "/words", ec))
    if (entry.path().extension() == ".txt") ReadLines(entry.path().string(), words);
  // The built-in words top up a short list and don't replace it, unlike the filters in
  // ShippedFilters. Words present in both are dropped by the unique step.
  if (words.size() < 300)
    for (const char* w : kBuiltInWords) words.push_back(utf::FromUtf8Lenient(w));
  // Sorting brings duplicates together for std::unique, and also removes the effect of the order
  // in which the directory lists its files. The benchmarks pick words by index with fixed seeds,
  // so a changing order would change their boards.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

// The shipped list, or the built-in one when content/ has none; the label says which.
Words ShippedFilters(std::string& label) {
  Words filters;
  ReadLines(ContentDir() + "/filter_words.txt", filters);
  label = "shipped";
  // A list this short is replaced whole, and the label changes with it, so that results from the
  // two lists carry different benchmark names.
  if (filters.size() < 100) {
    filters.clear();
    for (const char* f : kBuiltInFilters) filters.push_back(utf::FromUtf8Lenient(f));
    label = "builtin";
  }
  return filters;
}

// The shipped list grown to 1,000 words of 3..8 letters by the inflections and
// compounds such lists carry.
Words ThousandFilters(const Words& base) {
  const char16_t* suffixes[] = {u"s", u"y", u"er", u"ers", u"ed", u"ing", u"head", u"face", u"bag", u"hole",
                                u"wad", u"wit", u"ass", u"tard", u"fest", u"ish"};
  const char16_t* prefixes[] = {u"mega", u"uber", u"big", u"dumb", u"mother", u"super"};
  // Starts with the base words, so an inflection that the base already holds isn't added a second
  // time.
  std::set<std::u16string> seen(base.begin(), base.end());
  Words out(base.begin(), base.end());
  auto add = [&](std::u16string w) {
    // The insert comes last in the chain, so only words that pass the count and length tests are
    // recorded as seen. "dork" + "s" is five letters and goes in if new; "imbecile" + "s" is nine
    // and is dropped; "bum" + "s" is dropped when the base already has "bums".
    if (out.size() < 1000 && w.size() >= 3 && w.size() <= 8 && seen.insert(w).second) out.push_back(std::move(w));
  };
  // One suffix is tried on the whole base before the next, so a long base may reach 1,000 words
  // before the later suffixes or the prefixes get a turn. From then on `add` does nothing.
  for (const char16_t* s : suffixes)
    for (const auto& b : base) add(b + s);
  for (const char16_t* p : prefixes)
    for (const auto& b : base) add(p + b);
  // The fixed seed gives the same filler words on each run. The generator's output is set by the
  // C++ standard, and plain remainders are used instead of library distributions, whose results
  // may differ between implementations.
  std::mt19937_64 rng(7);
  const std::u16string consonants = u"bcdfghjklmnprstvwz", vowels = u"aeiou";
  // Loops on the size of the list, not a set number of tries, since `add` may refuse a duplicate.
  while (out.size() < 1000) {  // pronounceable made-up words
    std::u16string w;
    // The remainder is 0 to 3, so the length is 5 to 8 and always passes the limits in `add`. Even
    // positions take a consonant and odd ones a vowel: length 5 gives consonant, vowel, consonant,
    // vowel, consonant.
    const size_t len = 5 + rng() % 4;
    for (size_t i = 0; i < len; ++i) w += i % 2 ? vowels[rng() % vowels.size()] : consonants[rng() % consonants.size()];
    add(w);
  }
  return out;
}

// One board size and its demands: `count` words, each from minLen to maxLen letters with both ends
// included. The name is only a label for the benchmark and isn't derived from the numbers, so the
// two must be changed together.
struct Level {
  const char* name;
  int rows, cols, count, minLen, maxLen;
};
const Level kLevels[] = {{"easy_10x10_8w_3-6", 10, 10, 8, 3, 6},
                         {"normal_12x12_12w_4-8", 12, 12, 12, 4, 8},
                         {"hard_15x15_16w_5-10", 15, 15, 16, 5, 10}};

// Times one finished board per iteration and reports the spread through counters. The pool is
// taken by value because it is filtered and shuffled here; the caller's list must stay whole for
// the other levels and filter lists.
void BoardBench(benchmark::State& state, Level level, std::shared_ptr<const Words> filters, Words pool) {
  const FilterIndex& index = *FilterIndex::For(filters);
  std::erase_if(pool, [&](const std::u16string& w) {
    const auto len = static_cast<int>(w.size());
    return len < level.minLen || len > level.maxLen || index.ContainsFilterWord(w);
  });
  // Seeded anew on each call, so the same pool gives the same sequence of words and board seeds.
  // One more or one fewer draw inside the loop would shift all the boards after it.
  std::mt19937_64 rng(2024);
  std::vector<double> micros;
  // Room for all the samples up front, so the vector doesn't reallocate during the run.
  micros.reserve(static_cast<size_t>(state.max_iterations));
  size_t allPlaced = 0;
  const auto want = static_cast<size_t>(level.count);
  for (auto _ : state) {
    // A partial Fisher-Yates shuffle: slot i is swapped with a random slot from i to the end, so
    // the first `want` slots hold a random choice with no slot used twice. With 100 words, slot 0
    // draws from 0 to 99 and slot 1 from 1 to 99. The pool must hold at least `want` words, or the
    // remainder would be taken by zero.
    for (size_t i = 0; i < want; ++i) std::swap(pool[i], pool[i + rng() % (pool.size() - i)]);
    BoardConfig config;
    config.rowSize = level.rows;
    config.columnSize = level.cols;
    config.words.assign(pool.begin(), pool.begin() + level.count);
    config.filterWords = filters;
    config.seed = rng();

    // Only the generation lies between the two clock readings. The time the library prints for an
    // iteration also includes the shuffle and the building of the config, so the counters are the
    // figures for the board alone.
    const auto t0 = std::chrono::steady_clock::now();
    auto board = BoardCreator::Generate(config);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(board);
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    // Adds 1 when a board came back with all its words and 0 when it is null or short of some.
    allPlaced += board && board->usedWords.size() == want;
  }
  std::sort(micros.begin(), micros.end());
  // The samples are sorted, so percentiles are plain indexes: with 20,000 of them the median is at
  // 10,000 and the 99th percentile at 19,800.
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["max_us"] = micros.back();
  // A share from 0 to 1, where 1 means that no board left a word out.
  state.counters["all_placed"] = static_cast<double>(allPlaced) / static_cast<double>(micros.size());
  state.counters["pool"] = static_cast<double>(pool.size());
}

// The rate behind BoardCreator::StepsPerMillisecond: unseeded generations asked for more
// words than fit, so each spends its whole time budget, counted in placement steps.
void StepsPerMillisecond(benchmark::State& state, Level level, std::shared_ptr<const Words> filters, Words pool) {
  const FilterIndex& index = *FilterIndex::For(filters);
  std::erase_if(pool, [&](const std::u16string& w) {
    const auto len = static_cast<int>(w.size());
    return len < level.minLen || len > level.maxLen || index.ContainsFilterWord(w);
  });
  std::mt19937_64 rng(2024);
  int64_t steps = 0;
  double millis = 0;
  // Capped at the pool's size, since these levels ask for many words and the shuffle below can't
  // draw more than there are.
  const auto want = std::min(pool.size(), static_cast<size_t>(level.count));
  for (auto _ : state) {
    for (size_t i = 0; i < want; ++i) std::swap(pool[i], pool[i + rng() % (pool.size() - i)]);
    BoardConfig config;
    config.rowSize = level.rows;
    config.columnSize = level.cols;
    config.words.assign(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(want));
    config.filterWords = filters;
    // Time allowed for each generation. With ten iterations, a level that uses it up takes about a
    // second.
    config.algoTimeoutInMilliseconds = 100;
    BoardCreator::GenerationStats stats;
    const auto t0 = std::chrono::steady_clock::now();
    auto board = BoardCreator::Generate(config, &stats);
    // Steps and time are summed over the run and divided once at the end, so a longer generation
    // weighs more than a short one.
    millis += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(board);
    steps += stats.steps;
  }
  state.counters["steps_per_ms"] = static_cast<double>(steps) / millis;
  // Shown beside the measured rate, so that the constant in BoardCreator can be compared with what
  // this machine does.
  state.counters["constant"] = static_cast<double>(BoardCreator::StepsPerMillisecond);
}

// Calls the constructor directly, so each iteration builds an index of its own. Destroying it at
// the end of the loop body is part of the measured time.
void IndexBuild(benchmark::State& state, Words filters) {
  for (auto _ : state) {
    FilterIndex index(filters);
    benchmark::DoNotOptimize(index);
  }
}

}  // namespace

// Builds the word lists once, registers the benchmarks over them, and then lets the library choose
// and run them. The filter lists are shared by pointer, while the words are copied for each
// benchmark.
int main(int argc, char** argv) {
  const Words words = LoadWords();
  std::string shippedLabel;
  const auto shipped = std::make_shared<const Words>(ShippedFilters(shippedLabel));
  const auto thousand = std::make_shared<const Words>(ThousandFilters(*shipped));
  const auto none = std::make_shared<const Words>();
  for (const auto& level : kLevels) {
    // No filter list: the floor the filtered boards are measured against.
    for (const auto& [label, list] : {std::pair{std::string("none"), none}, std::pair{shippedLabel, shipped},
                                      std::pair{std::string("1000"), thousand}}) {
      // Gives names such as "Board/easy_10x10_8w_3-6/filters_none_0", which --benchmark_filter
      // matches against. The list's size is included because the shipped list can change length.
      const std::string name = std::string("Board/") + level.name + "/filters_" + label + "_" +
                               std::to_string(list->size());
      // A fixed count, in place of the library's own choice, gives each combination the same
      // number of samples; at 20,000, the 99th percentile still has 199 samples after it.
      benchmark::RegisterBenchmark(name.c_str(), BoardBench, level, list, words)
          ->Iterations(20000)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  // Over-full boards: every generation uses up its budget.
  const Level overfull[] = {{"easy_10x10_30w_3-6", 10, 10, 30, 3, 6}, {"normal_12x12_40w_4-8", 12, 12, 40, 4, 8},
                            {"hard_15x15_50w_5-10", 15, 15, 50, 5, 10}};
  // Thirty words of 3 to 6 letters bring 90 to 180 letters to 100 cells. The larger levels bring
  // at least 160 to 144 cells and 250 to 225, so only words that share cells could make them fit.
  for (const auto& level : overfull) {
    const std::string name = std::string("BM_PlacementStepsPerMillisecond/") + level.name;
    benchmark::RegisterBenchmark(name.c_str(), StepsPerMillisecond, level, shipped, words)
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("FilterIndexBuild/1000", IndexBuild, *thousand)->Unit(benchmark::kMicrosecond);
  // Removes the flags it knows from argv, so whatever is left is a mistyped or unknown argument
  // and ends the program with 1 before anything runs.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
