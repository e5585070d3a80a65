// wordsearch-cli bench: times synchronous generations of random boards.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>

#include "board/BoardBench.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "platform/Utf.h"

namespace cli {

namespace {

// Loads or gathers word lists, has the board generator timed on them, and prints one line of
// figures. CLI11 writes the options straight into the command's fields, and Run then completes
// those options with words and filters, taken from the given files or from the catalog. The
// finished options go to RunBench in a single call, so every check and every file read comes
// before the timing.
std::vector<std::u16string> ReadWordLines(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::u16string> words;
  // ok reports only whether the file could be opened: an empty file gives true with an empty list,
  // so callers must test ok and not the size.
  ok = static_cast<bool>(in);
  std::string line;
  while (ok && std::getline(in, line)) {
    // The stream is binary, so a CRLF file leaves the '\r' on each line: "CAT\r" becomes "CAT",
    // and a line holding only "\r" becomes empty and is skipped below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // A line that gives no UTF-16 text is left out without a message, and reading goes on.
    if (auto w = utf::FromUtf8(line)) words.push_back(std::move(*w));
  }
  return words;
}

class BenchCommand : public CliCommand {
 public:
  std::string Name() const override { return "bench"; }
  std::string Summary() const override { return "Measure the board generator"; }

  void Declare(CLI::App& command, const CatalogNames*) override {
    command.add_option("--rows", opts_.rows, "Rows")->required()->check(CLI::Range(1, 200));
    command.add_option("--cols", opts_.cols, "Columns")->required()->check(CLI::Range(1, 200));
    command.add_option("--count", opts_.count, "Words per board")->required()->check(CLI::Range(0, 1000));
    command.add_option("--min", opts_.minLen, "Shortest word length")->required()->check(CLI::Range(1, 1000));
    command.add_option("--max", opts_.maxLen, "Longest word length")->required()->check(CLI::Range(1, 1000));
    command.add_option("--words-file", wordsFile_, "Word file (default: every category of the catalog)")
        ->check(CLI::ExistingFile);
    command.add_option("--filter-file", filterFile_, "Filter word file (default: the catalog's)")
        ->check(CLI::ExistingFile);
    command.add_option("--boards", opts_.boards, "Boards to generate")->check(CLI::Range(1, 10000000));
    // The seed is kept as text so that an empty string can mean "not given"; Run converts it.
    command.add_option("--seed", seed_, "Seed, a whole number")->check(WholeNumber())->type_name("N");
    command.add_flag("--json", json_, "Print one JSON line");
  }

  int Run(const CliContext& ctx) override {
    // Each length passes its own range check at parse time, but CLI11 does not compare the two, so
    // --min 8 --max 5 gets as far as this test.
    if (opts_.minLen > opts_.maxLen) return ctx.Usage("--min is greater than --max");
    // The dereference relies on the WholeNumber check in Declare, which has already refused any
    // text ParseWhole would reject.
    if (!seed_.empty()) opts_.seed = *ParseWhole(seed_);
    bool ok = true;
    if (!wordsFile_.empty()) {
      opts_.words = ReadWordLines(wordsFile_, ok);
      if (!ok) return ctx.Failure("cannot read " + wordsFile_);
    }
    if (!filterFile_.empty()) {
      opts_.filters = ReadWordLines(filterFile_, ok);
      if (!ok) return ctx.Failure("cannot read " + filterFile_);
    }
    // The catalog is needed as soon as one of the two lists has no file; with both files given,
    // the bench runs without reading a catalog.
    if (wordsFile_.empty() || filterFile_.empty()) {
      int code = kOk;
      auto loaded = ctx.ReadCatalog(&code);
      if (!loaded) return code;
      if (wordsFile_.empty()) {
        for (const auto& c : loaded->catalog.categoryInfos) {
          auto more = ReadWordLines(loaded->catalog.contentDir + "/" + c.wordsFile, ok);
          // The lists are joined as they are, so a word found in two categories is in the pool
          // twice.
          opts_.words.insert(opts_.words.end(), more.begin(), more.end());
        }
      }
      if (filterFile_.empty())
        for (const auto& f : loaded->catalog.filterWords) opts_.filters.push_back(utf::FromUtf8Lenient(f));
    }
    const BenchResult r = RunBench(opts_);
    char line[256];
    if (json_) {
      std::snprintf(line, sizeof line,
                    "{\"boards\":%d,\"boards_per_s\":%.1f,\"median_us\":%.2f,\"p99_us\":%.2f,\"mean_placed\":%.3f,"
                    "\"all_placed_fraction\":%.5f}",
                    r.boards, r.boards_per_s, r.median_us, r.p99_us, r.mean_placed, r.all_placed_fraction);
    } else {
      // The text form shows the fraction as a percentage, 0.98765 as 98.765%, while the JSON form
      // keeps the fraction itself.
      std::snprintf(line, sizeof line,
                    "boards %d, %.1f boards/s, median %.2f us, p99 %.2f us, mean placed %.3f, all placed %.3f%%",
                    r.boards, r.boards_per_s, r.median_us, r.p99_us, r.mean_placed, 100.0 * r.all_placed_fraction);
    }
    ctx.out << line << "\n";
    return kOk;
  }

 private:
  BenchOptions opts_;
  std::string wordsFile_, filterFile_, seed_;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<CliCommand> MakeBenchCommand() { return std::make_unique<BenchCommand>(); }

}  // namespace cli
