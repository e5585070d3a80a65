// wordsearch-cli generate: one board of the catalog, as text or as its JSON board form,
// always made the way "Enter a code" makes it, with its board code.
#include <CLI/CLI.hpp>

#include <chrono>
#include <thread>

#include "board/AsyncTask.h"
#include "board/BoardCode.h"
#include "board/BoardRandom.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "core/BoardForm.h"
#include "core/ListExtensions.h"
#include "core/WordSearchController.h"
#include "platform/ILocale.h"
#include "platform/Utf.h"
#include "platform/local/LocalRandom.h"
#include "playfield/TextCase.h"

namespace cli {

namespace {

// Makes one board from the catalog and prints it as text or JSON. Declare binds the options to
// fields, and Run reads the catalog, turns the chosen names into indexes and combines them with
// the seed into a board code. A code given with --code skips that step. Both ways end in Print,
// which starts the code on the controller, waits for generation and writes the result, so a board
// made from names is the one its printed code names.
std::string Upper(const std::u16string& text, const std::string& language) {
  return utf::ToUtf8(textcase::ToUpper(text, language));
}

// The member pointer selects which list of names to show. Easy, Normal and Hard give "Difficulty:
// Easy, Normal or Hard (any case; default: Easy)". An empty list says "none", since it has no
// front element to read.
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

  // CLI11 writes the parsed values straight into the fields, so the command object must outlive
  // the parse. An option that wasn't given leaves its string empty, which Run takes as a request
  // for the default.
  void Declare(CLI::App& command, const CatalogNames* names) override {
    command.add_option("--mode", mode_, NamesHelp("Mode", names, &CatalogNames::modes))->type_name("NAME");
    command.add_option("--difficulty", difficulty_, NamesHelp("Difficulty", names, &CatalogNames::difficulties))
        ->type_name("NAME");
    command.add_option("--category", category_, NamesHelp("Category", names, &CatalogNames::categories))
        ->type_name("NAME");
    command.add_option("--seed", seed_, "Seed for a repeatable board, a whole number (default: from the clock)")
        ->check(WholeNumber())
        ->type_name("N");
    // Declared after the four options it excludes, because CLI11 looks each name up at the moment
    // excludes is called and throws if it isn't there yet.
    command.add_option("--code", code_, "A board code: prints exactly the board it names")
        ->type_name("CODE")
        ->excludes("--mode")
        ->excludes("--difficulty")
        ->excludes("--category")
        ->excludes("--seed");
    command.add_flag("--json", json_,
                     "Print the board form as one JSON document (lower-case letters as code units), its board code "
                     "as a first member \"code\"");
    command.footer(
        "The text form prints the grid in upper case, one row per line from the top, then each word with the row "
        "and column of its first letter, counted from 0 at the top left, and its direction as (row step, column "
        "step): (0,1) reads left to right, (1,0) top to bottom.");
  }

  int Run(const CliContext& ctx) override {
    int code = kOk;
    auto loaded = ctx.ReadCatalog(&code);
    if (!loaded) return code;
    // The dereference relies on the WholeNumber check in Declare, which has the same range as this
    // ParseWhole and stops a bad number at parse time.
    const uint64_t s = seed_.empty() ? BoardRandom::ClockSeed() : *ParseWhole(seed_);
    ListExtensions::Seed(s);
    LocalRandom random(s);
    Services services;
    // The lists of --language: the controller follows the language it is shown in.
    ListedLocale locale({ctx.language});
    services.locale = &locale;
    services.random = &random;
    // The catalog is moved into the controller, so from here on names are read through the
    // controller and not from loaded. The controller's services point at the locals above, which
    // are destroyed after it.
    WordSearchController controller(std::move(loaded->catalog), services);
    if (!code_.empty()) return Print(ctx, controller, code_, "");

    // Turns a given name into an index, or takes 0 when none was given. It returns kOk, which is
    // 0, on success, so the callers below leave Run only on an error. With Easy, Normal and Hard,
    // "hard" sets index 2, while "x" gives -1 and a usage error.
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
    // Index 0 passes pick even for an empty list, so empty lists must be stopped before the
    // indexes are used.
    if (categories.empty()) return ctx.Failure("the catalog has no categories");
    if (modes.empty() || difficulties.empty()) return ctx.Failure("the catalog has no modes or difficulties");
    // A code holds 24 bits of seed: the seed's board is that of its low 24 bits.
    const auto seed24 = static_cast<uint32_t>(s & ((uint64_t{1} << BoardCodeFields::kSeedBits) - 1));
    // The mask keeps the low bits: with 24 bits, seed 16777221 becomes 5 and so gets the same code
    // as seed 5. The text output still shows the full seed.
    const auto boardCode = controller.BoardCodeFor(mode, difficulty, category, seed24);
    if (!boardCode) return ctx.Failure("the catalog has more modes, difficulties or categories than a board code can name");
    return Print(ctx, controller, *boardCode, "seed " + std::to_string(s) + ", ");
  }

 private:
  // Makes and prints the board the code names, as "Enter a code" would play it.
  int Print(const CliContext& ctx, WordSearchController& controller, const std::string& code,
            const std::string& seedText) const {
    // An empty string means the code was accepted; otherwise it is the reason, told as a usage
    // error.
    if (const std::string refused = controller.StartBoardCode(code); !refused.empty()) return ctx.Usage(refused);
    // Generation runs as a task, and this command has no frame loop to poll it, so the wait does
    // the polling itself. The one millisecond sleep keeps the loop from occupying a core.
    while (controller.ActiveBoardState() == WordSearchController::BoardState::Generating) {
      AsyncTask::PollAll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const Board* board = controller.ActiveBoard();
    if (!board) return ctx.Failure("the board could not be generated");
    // Read back from the controller and not from the argument, so the output shows the
    // controller's own form of the code.
    const std::string normalised = *controller.ActiveBoardCode();
    if (json_) {
      // The board form with the board's code as a first member.
      const std::string form = BoardFormText(*board);
      // Dropping the form's opening brace splices the code in front: {"a":1} with code X becomes
      // {"code":"X","a":1}. This needs a form that starts with the brace and has at least one
      // member, or the comma would be left dangling.
      ctx.out << "{\"code\":\"" << normalised << "\"," << form.substr(1) << "\n";
      return kOk;
    }
    ctx.out << controller.ActiveMode()->modeName << " / " << controller.ActiveDifficulty()->difficultyName << " / "
            << controller.ActiveCategory()->categoryName << " (" << seedText << "code " << normalised << ")\n\n";
    PrintText(ctx.out, *board, controller.ActiveLanguage());
    return kOk;
  }

  // Letters are converted one at a time and separated by a space, so a row of c, a, t prints as "C
  // A T".
  static void PrintText(std::ostream& out, const Board& b, const std::string& language) {
    for (const auto& row : b.boardCharacters) {
      std::string line;
      for (char16_t c : row) {
        if (!line.empty()) line += ' ';
        line += Upper(std::u16string(1, c), language);
      }
      out << line << "\n";
    }
    out << "\nWords (" << b.wordPlacements.size()
        << "), at the row and column of the first letter (from 0 at the top left) and (row step, column step):\n";
    for (const auto& p : b.wordPlacements) {
      std::string word = Upper(p->word, language);
      // Pads short words so the columns line up: "CAT" gets nine spaces. The size test matters
      // because resize would cut a longer word.
      if (word.size() < 12) word.resize(12, ' ');
      out << "  " << word << " row " << p->startingPosition.row << " col " << p->startingPosition.col
          << " direction (" << p->verticalDirection << "," << p->horizontalDirection << ")\n";
    }
  }

  std::string mode_, difficulty_, category_, seed_, code_;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<CliCommand> MakeGenerateCommand() { return std::make_unique<GenerateCommand>(); }

}  // namespace cli
