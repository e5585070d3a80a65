// wordsearch-cli generate: one board of the catalog, as text or as its JSON board form.
#include <CLI/CLI.hpp>

#include <chrono>
#include <thread>

#include "board/AsyncTask.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "core/BoardForm.h"
#include "core/ListExtensions.h"
#include "core/WordSearchController.h"
#include "platform/Utf.h"
#include "platform/local/LocalRandom.h"
#include "playfield/TextCase.h"

namespace cli {

namespace {

std::string Upper(const std::u16string& text) { return utf::ToUtf8(textcase::ToUpper(text)); }

std::string NamesHelp(const std::string& what, const CatalogNames* names,
                      const std::vector<std::string> CatalogNames::*list) {
  if (!names) return what + " (any case; default: the first of the catalog)";
  const auto& all = names->*list;
  return what + ": " + NameList(all) + " (any case; default: " + (all.empty() ? "none" : all.front()) + ")";
}

class GenerateCommand : public CliCommand {
 public:
  std::string Name() const override { return "generate"; }
  std::string Summary() const override { return "Generate a board of the catalog and print it"; }

  void Declare(CLI::App& command, const CatalogNames* names) override {
    command.add_option("--mode", mode_, NamesHelp("Mode", names, &CatalogNames::modes))->type_name("NAME");
    command.add_option("--difficulty", difficulty_, NamesHelp("Difficulty", names, &CatalogNames::difficulties))
        ->type_name("NAME");
    command.add_option("--category", category_, NamesHelp("Category", names, &CatalogNames::categories))
        ->type_name("NAME");
    command.add_option("--seed", seed_, "Seed for a repeatable board, a whole number (default: from the clock)")
        ->check(WholeNumber())
        ->type_name("N");
    command.add_flag("--json", json_, "Print the board form as one JSON document (lower-case letters as code units)");
    command.footer(
        "The text form prints the grid in upper case, one row per line from the top, then each word with the row "
        "and column of its first letter, counted from 0 at the top left, and its direction as (row step, column "
        "step): (0,1) reads left to right, (1,0) top to bottom.");
  }

  int Run(const CliContext& ctx) override {
    int code = kOk;
    auto loaded = ctx.ReadCatalog(&code);
    if (!loaded) return code;
    const uint64_t s = seed_.empty() ? static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
                                     : *ParseWhole(seed_);
    ListExtensions::Seed(s);
    LocalRandom random(s);
    Services services;
    services.random = &random;
    WordSearchController controller(std::move(loaded->catalog), services);
    controller.SetBoardSeed(s);

    auto pick = [&](const std::string& given, const std::vector<std::string>& names, const char* kind,
                    const char* plural, int& index) {
      index = given.empty() ? 0 : FindName(names, given);
      if (index < 0) return ctx.Usage(UnknownName(kind, plural, given, names));
      return kOk;
    };
    std::vector<std::string> modes, difficulties, categories;
    for (const auto& m : controller.ModeInfos()) modes.push_back(m.modeName);
    for (const auto& d : controller.DifficultyInfos()) difficulties.push_back(d.difficultyName);
    for (const auto& c : controller.CategoryInfos()) categories.push_back(c.categoryName);
    int mode = 0, difficulty = 0, category = 0;
    if (int c = pick(mode_, modes, "mode", "modes", mode)) return c;
    if (int c = pick(difficulty_, difficulties, "difficulty", "difficulties", difficulty)) return c;
    if (int c = pick(category_, categories, "category", "categories", category)) return c;
    if (categories.empty()) return ctx.Failure("the catalog has no categories");
    if (!modes.empty()) controller.SetSelectedMode(mode);
    if (!difficulties.empty()) controller.SetSelectedDifficulty(difficulty);

    controller.StartCategory(category);
    while (controller.ActiveBoardState() == WordSearchController::BoardState::Generating) {
      AsyncTask::PollAll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const Board* board = controller.ActiveBoard();
    if (!board) return ctx.Failure("the board could not be generated");
    if (json_) {
      ctx.out << BoardFormText(*board) << "\n";
      return kOk;
    }
    ctx.out << controller.ActiveMode()->modeName << " / " << controller.ActiveDifficulty()->difficultyName << " / "
            << controller.ActiveCategory()->categoryName << " (seed " << s << ")\n\n";
    PrintText(ctx.out, *board);
    return kOk;
  }

 private:
  static void PrintText(std::ostream& out, const Board& b) {
    for (const auto& row : b.boardCharacters) {
      std::string line;
      for (char16_t c : row) {
        if (!line.empty()) line += ' ';
        line += Upper(std::u16string(1, c));
      }
      out << line << "\n";
    }
    out << "\nWords (" << b.wordPlacements.size()
        << "), at the row and column of the first letter (from 0 at the top left) and (row step, column step):\n";
    for (const auto& p : b.wordPlacements) {
      std::string word = Upper(p->word);
      if (word.size() < 12) word.resize(12, ' ');
      out << "  " << word << " row " << p->startingPosition.row << " col " << p->startingPosition.col
          << " direction (" << p->verticalDirection << "," << p->horizontalDirection << ")\n";
    }
  }

  std::string mode_, difficulty_, category_, seed_;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<CliCommand> MakeGenerateCommand() { return std::make_unique<GenerateCommand>(); }

}  // namespace cli
