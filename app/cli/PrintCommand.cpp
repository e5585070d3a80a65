// wordsearch-cli print: printable puzzle sheets as a PDF, each puzzle with its board code.
#include <CLI/CLI.hpp>

#include <filesystem>

#include "board/BoardCode.h"
#include "board/BoardRandom.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "core/OwnWordLists.h"
#include "core/WordSearchController.h"
#include "platform/ILocale.h"
#include "platform/RegularFile.h"
#include "platform/local/DataFile.h"
#include "print/PuzzleSheet.h"
#include "print/SheetPuzzles.h"

namespace cli {

namespace {

// Writes a PDF of one or more puzzles and lists their board codes. Run first rejects options that
// contradict each other, then fills a SheetRequest with indexes into the controller's lists, or
// with -1 where an explicit size or a words file takes the place of a catalog entry.
// MakeSheetPuzzles makes the puzzles from the request, RenderPuzzleSheets turns them into PDF
// bytes in memory, and only then is the file replaced. Wrong input returns the usage code, while
// failures of content, generation, rendering or writing return the failure code.
constexpr uint64_t kSeedLimit = uint64_t{1} << BoardCodeFields::kSeedBits;

class PrintCommand : public CliCommand {
 public:
  std::string Name() const override { return "print"; }
  std::string Summary() const override { return "Write printable puzzle sheets as a PDF"; }

  // Only rules about a single option are checked here, at parse time. Rules between options, such
  // as a category against a words file, are left to Run, which words its own messages.
  void Declare(CLI::App& command, const CatalogNames* names) override {
    command.add_option("--pdf", pdf_, "PDF file to write")->required()->type_name("FILE");
    command.add_option("--category", category_,
                       names ? "Category: " + NameList(names->categories) + " (any case; default: the first)"
                             : "Category (any case; default: the first)")
        ->type_name("NAME");
    command.add_option("--words-file", wordsFile_, "Your own word list: one word per line, UTF-8")->type_name("FILE");
    command.add_option("--difficulty", difficulty_,
                       names ? "Difficulty: " + NameList(names->difficulties) + " (any case; default: the first)"
                             : "Difficulty (any case; default: the first)")
        ->type_name("NAME");
    command.add_option("--rows", rows_, "Explicit size: rows (2 to 40)")->check(CLI::Range(2, 40))->type_name("N");
    command.add_option("--cols", cols_, "Explicit size: columns (2 to 40)")->check(CLI::Range(2, 40))->type_name("N");
    command.add_option("--words", words_, "Explicit size: words per puzzle (1 to 60)")
        ->check(CLI::Range(1, 60))
        ->type_name("N");
    command.add_option("--mode", mode_, "Mode the printed codes play in (any case; default: the first)")
        ->type_name("NAME");
    command.add_option("--count", count_, "Puzzles (1 to 1000; default 1)")->check(CLI::Range(1, 1000))->type_name("N");
    // The largest seed accepted is kSeedLimit - 1, which is 16777215, so Run can narrow the parsed
    // number to 32 bits without losing any of it.
    command.add_option("--seed", seed_, "Seed of the first puzzle, below 16777216; puzzle i has seed + i")
        ->check(WholeNumber(kSeedLimit - 1))
        ->type_name("N");
    command.add_option("--paper", paper_, "A4 or Letter (default A4)")->type_name("SIZE");
    command.add_option("--title", title_, "Title line of every page (default \"Word Search\")")->type_name("TEXT");
    command.add_flag("--answers", answers_, "An answer page after each puzzle, every word ringed");
    command.footer(
        "A puzzle of a category or words file at a difficulty carries its board code: \"Enter a code\" in the game "
        "plays the printed board (for a words file, once the same list is imported). An explicit size has no code.");
  }

  int Run(const CliContext& ctx) override {
    int code = kOk;
    auto loaded = ctx.ReadCatalog(&code);
    if (!loaded) return code;
    SheetOptions sheet;
    // FindName ignores case, so "letter" gives 1 and selects Letter, and "a4" gives 0. The default
    // "A4" passes the same test.
    if (FindName({"A4", "Letter"}, paper_) < 0) return ctx.Usage("unknown paper '" + paper_ + "'; the papers are A4 or Letter");
    sheet.paper = FindName({"A4", "Letter"}, paper_) == 1 ? SheetOptions::Paper::Letter : SheetOptions::Paper::A4;
    sheet.answers = answers_;
    sheet.title = title_;
    if (std::string problem = TitleProblem(title_); !problem.empty()) return ctx.Usage(problem);
    if (!category_.empty() && !wordsFile_.empty()) return ctx.Usage("give a category or a words file, not both");
    // These are optionals, so this asks whether each was given, not what it holds. One of them is
    // enough to mean an explicit size, and then all three are required: --rows 12 alone is a usage
    // error.
    const bool explicitSize = rows_ || cols_ || words_;
    if (explicitSize && !difficulty_.empty()) return ctx.Usage("give a difficulty or an explicit size, not both");
    if (explicitSize && !(rows_ && cols_ && words_)) return ctx.Usage("an explicit size needs --rows, --cols and --words");

    Services services;
    ListedLocale locale({ctx.language});  // the lists of --language
    services.locale = &locale;
    WordSearchController controller(std::move(loaded->catalog), services);
    if (controller.ModeInfos().empty() || controller.DifficultyInfos().empty())
      return ctx.Failure("the catalog has no modes or difficulties");
    std::vector<std::string> modes, difficulties, categories;
    for (const auto& m : controller.ModeInfos()) modes.push_back(m.modeName);
    for (const auto& d : controller.DifficultyInfos()) difficulties.push_back(d.difficultyName);
    for (const auto& c : controller.CategoryInfos()) categories.push_back(c.categoryName);

    SheetRequest request;
    request.count = count_;
    // A clock seed is reduced to the range the option accepts, so both sources give a number below
    // kSeedLimit. The dereference relies on the check made at parse time.
    request.seed = seed_.empty() ? static_cast<uint32_t>(BoardRandom::ClockSeed() % kSeedLimit)
                                 : static_cast<uint32_t>(*ParseWhole(seed_));
    // The index is assigned inside the condition, and only when a name was given; otherwise it
    // keeps the value SheetRequest starts with. An unknown name gives -1 and ends the run here, so
    // that -1 never reaches the request's user. Difficulty and category below follow the same
    // pattern.
    if (!mode_.empty() && (request.modeIndex = FindName(modes, mode_)) < 0)
      return ctx.Usage(UnknownName("mode", "modes", mode_, modes));
    if (explicitSize) {
      // Marks that the size comes from explicitDifficulty and not from the catalog's list.
      request.difficultyIndex = -1;
      auto& d = request.explicitDifficulty;
      d.boardRowSize = *rows_;
      d.boardColumnSize = *cols_;
      d.maxWords = *words_;
      // A high starting value for the loop below to lower. The loop takes the widest range of word
      // lengths over the catalog's difficulties: 3 to 6 and 4 to 10 give a minimum of 3 and a
      // maximum of at least 10.
      d.minWordLength = 100;
      for (const auto& known : controller.DifficultyInfos()) {
        d.minWordLength = std::min(d.minWordLength, known.minWordLength);
        d.maxWordLength = std::max(d.maxWordLength, known.maxWordLength);
      }
      // A word lies in a straight line, so it can't be longer than the longer side. With 8 rows
      // and 6 columns, a maximum of 10 comes down to 8.
      d.maxWordLength = std::min(d.maxWordLength, std::max(*rows_, *cols_));
    } else if (!difficulty_.empty() && (request.difficultyIndex = FindName(difficulties, difficulty_)) < 0) {
      return ctx.Usage(UnknownName("difficulty", "difficulties", difficulty_, difficulties));
    }
    if (!wordsFile_.empty()) {
      RegularFileRead read = ReadRegularFile(wordsFile_, OwnWordLists::kMaxFileBytes);
      if (!read.text) return ctx.Usage(wordsFile_ + ": " + read.problem);
      // Check filters the file's text against the difficulties and filter words and puts the words
      // it keeps in request.words. A list that isn't accepted ends the run; one accepted with some
      // words refused goes on, with the report on the error stream so that stdout stays clear of
      // it.
      const ImportReport report =
          OwnWordLists::Check(*read.text, controller.DifficultyInfos(), controller.FilterWords(), request.words, ctx.language);
      if (!report.accepted) return ctx.Usage(wordsFile_ + ": " + report.Text());
      if (!report.refused.empty()) ctx.err << report.Text() << "\n";
      // Marks that the words come from the file. The list is named after the file without its
      // folder and extension, so "lists/Animals.txt" hands "Animals" to CleanName.
      request.categoryIndex = -1;
      request.language = ctx.language;
      request.wordsName = OwnWordLists::CleanName(std::filesystem::path(wordsFile_).stem().string());
    } else if (!category_.empty() && (request.categoryIndex = FindName(categories, category_)) < 0) {
      return ctx.Usage(UnknownName("category", "categories", category_, categories));
    } else if (categories.empty()) {
      // Reached only when neither a words file nor a category was given, so a words file works
      // even with a catalog that has no categories.
      return ctx.Failure("the catalog has no categories");
    }

    std::string error;
    const auto puzzles = MakeSheetPuzzles(controller, request, error);
    // No puzzles means failure, with the reason in error.
    if (puzzles.empty()) return ctx.Failure(error);
    std::string pdf;
    const std::string failed = RenderPuzzleSheets(puzzles, sheet, pdf);
    // Called before the result is looked at, so the fonts are released after a failed rendering
    // too.
    ReleaseSheetFonts();
    if (!failed.empty()) return ctx.Failure(failed);
    // Through a temporary file and a rename: a full disk or a failed write leaves the
    // PDF that was there before, and says so.
    if (const std::string problem = datafile::Replace(pdf_, pdf); !problem.empty())
      return ctx.Failure("cannot write " + pdf_ + ": " + problem);
    // Printed only once the file is in place, so the codes listed belong to a PDF that was
    // written. Puzzles are numbered from 1.
    for (size_t i = 0; i < puzzles.size(); ++i)
      ctx.out << "puzzle " << i + 1 << ": " << (puzzles[i].code.empty() ? "(no code: explicit size)" : puzzles[i].code)
              << "\n";
    ctx.out << "wrote " << pdf_ << ": " << puzzles.size() << " puzzle(s)" << (answers_ ? " with answers" : "") << "\n";
    return kOk;
  }

 private:
  std::string pdf_, category_, wordsFile_, difficulty_, mode_, seed_, paper_ = "A4", title_ = "Word Search";
  // Optional, so that an option left out can be told from one that was given; Run depends on that
  // to recognise an explicit size.
  std::optional<int> rows_, cols_, words_;
  int count_ = 1;
  bool answers_ = false;
};

}  // namespace

std::unique_ptr<CliCommand> MakePrintCommand() { return std::make_unique<PrintCommand>(); }

}  // namespace cli
