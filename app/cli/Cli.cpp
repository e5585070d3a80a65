// The command table of wordsearch-cli, the global options, and what a bad command line
// is told.
#include "cli/Cli.h"

#include <CLI/CLI.hpp>

#include <filesystem>

#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "platform/ContentFolder.h"
#include "platform/Log.h"
#include "platform/Version.h"

namespace cli {

namespace {

// Turns an argument list into one command's run and an exit code. RunCli builds the CLI11 app with
// its global options, lets each command declare its own options on a subcommand, parses, and then
// runs the command whose subcommand was parsed. The global options land in a CliContext, which the
// command receives along with the output streams. Commands must be declared before parsing, and
// catalog names must be read before declaring, because help texts are fixed at declaration.
// Refused command lines go through CliContext::Usage, with ExplainExtra finding the words for
// unexpected arguments.
constexpr const char* kProgram = "wordsearch-cli";

std::vector<std::unique_ptr<CliCommand>> Commands() {
  std::vector<std::unique_ptr<CliCommand>> commands;
  commands.push_back(MakeGenerateCommand());
  commands.push_back(MakeValidateCommand());
  commands.push_back(MakeBenchCommand());
  commands.push_back(MakePrintCommand());
  return commands;
}

bool IsHelp(const std::string& arg) { return arg == "-h" || arg == "--help" || arg == "--help-all"; }
// ExplainExtra never reports these names as unknown, even when the current scope has no such
// option.
bool IsBuiltIn(const std::string& arg) { return IsHelp(arg) || arg == "--version"; }

// The --content folder of the command line, for the help text's lists of names.
std::string ContentOf(const std::vector<std::string>& args) {
  // Starts from the default folder, and the last --content wins, in either spelling. "--content="
  // is 10 characters long, so "--content=data" gives "data". It scans the raw arguments because
  // the names are needed before CLI11 has parsed anything.
  std::string dir = content_folder::Find();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--content" && i + 1 < args.size()) dir = args[i + 1];
    else if (args[i].rfind("--content=", 0) == 0) dir = args[i].substr(10);
  }
  return dir;
}

// Returns nullopt without a catalog.json, so that help still works and the commands fall back to
// texts without names. Faults of the load are ignored here; ReadCatalog reports them when a
// command runs.
std::optional<CatalogNames> ReadNames(const std::string& contentDir) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(contentDir) / "catalog.json", ec)) return std::nullopt;
  const auto loaded = LoadCatalog(contentDir);
  CatalogNames names;
  for (const auto& m : loaded.catalog.modeInfos) names.modes.push_back(m.modeName);
  for (const auto& d : loaded.catalog.difficultyInfos) names.difficulties.push_back(d.difficultyName);
  for (const auto& c : loaded.catalog.categoryInfos) names.categories.push_back(c.categoryName);
  return names;
}

std::string CommandList(const std::vector<std::unique_ptr<CliCommand>>& commands) {
  std::vector<std::string> names;
  for (const auto& c : commands) names.push_back(c->Name());
  return NameList(names);
}

// What is wrong with a command line CLI11 refused for an argument it did not expect.
std::string ExplainExtra(const CLI::App& app, const std::vector<std::string>& args,
                         const std::vector<std::unique_ptr<CliCommand>>& commands, const std::string& fallback) {
  // Walks the arguments in the order typed. The scope is the app until a command name is met and
  // that subcommand afterwards, so "generate --foo" is explained as an unknown option for
  // generate.
  const CLI::App* scope = &app;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") break;
    if (arg.size() > 1 && arg[0] == '-') {
      const std::string name = arg.substr(0, arg.find('='));
      const CLI::Option* option = scope->get_option_no_throw(name);
      if (!option && !IsBuiltIn(name)) {
        const std::string where = scope == &app ? "" : " for " + scope->get_name();
        return "unknown option '" + name + "'" + where + " (see " + kProgram +
               (scope == &app ? "" : " " + scope->get_name()) + " --help)";
      }
      // The value is skipped so that it isn't taken for a command: in "--language de foo" the word
      // reported is foo, not de. With "--language=de" the value is in the same argument and
      // nothing is skipped.
      if (option && option->get_type_size() != 0 && arg.find('=') == std::string::npos) ++i;  // its value
      continue;
    }
    if (scope == &app) {
      const CLI::App* sub = nullptr;
      for (const CLI::App* s : app.get_subcommands([](const CLI::App*) { return true; }))
        if (s->get_name() == arg) sub = s;
      if (!sub) return "unknown command '" + arg + "'; the commands are " + CommandList(commands);
      scope = sub;
      continue;
    }
    return "unexpected argument '" + arg + "' for " + scope->get_name() + " (see " + kProgram + " " +
           scope->get_name() + " --help)";
  }
  return fallback;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Word search boards and content.", kProgram};
  // Zero subcommands are allowed so that a missing command reaches the last line of this function,
  // which lists the commands.
  app.require_subcommand(0, 1);
  app.footer("Exit codes: 0 success, 1 failure, 2 a wrong command line.");
  app.set_version_flag("--version", version::Text(kProgram));
  CliContext context{content_folder::Find(), false, out, err};
  app.add_option("--content", context.contentDir, "Content folder (default: " + context.contentDir + ")")
      ->check(CLI::ExistingDirectory);
  app.add_option("--language", context.language,
                 "Language of the word lists, filter words and fill letters (default: en)");
  app.add_flag("--verbose", context.verbose,
               "Write the game's informational log to stderr (warnings and errors always are)");

  auto commands = Commands();
  std::optional<CatalogNames> names;
  for (const auto& a : args)
    if (IsHelp(a)) names = ReadNames(ContentOf(args));
  // Holds plain pointers: the app owns the subcommands and the commands vector owns the commands,
  // so both must live until Run returns.
  std::vector<std::pair<CLI::App*, CliCommand*>> declared;
  for (const auto& command : commands) {
    CLI::App* sub = app.add_subcommand(command->Name(), command->Summary());
    command->Declare(*sub, names ? &*names : nullptr);
    declared.emplace_back(sub, command.get());
  }

  try {
    // Parsing consumes this copy; args keeps its typed order for ExplainExtra.
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    app.parse(reversed);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ExtrasError& e) {
    // This handler and the three above must come before ParseError, their base class, which would
    // otherwise catch help and version requests as usage errors.
    return context.Usage(ExplainExtra(app, args, commands, e.what()));
  } catch (const CLI::ParseError& e) {
    return context.Usage(e.what());
  }

  // Data goes to stdout; information lines only when asked for, whatever the build.
  Log::SetInfoMode(context.verbose ? Log::InfoMode::Always : Log::InfoMode::Never);
  for (const auto& [sub, command] : declared)
    if (sub->parsed()) return command->Run(context);
  return context.Usage("a command is required: " + CommandList(commands) + " (see " + kProgram + " --help)");
}

int CliContext::Usage(const std::string& message) const {
  err << kProgram << ": " << message << "\n";
  return kUsage;
}

int CliContext::Failure(const std::string& message) const {
  err << kProgram << ": " << message << "\n";
  return kFailure;
}

// Writes *code only on failure, so a caller reads it only when the result is empty. Each content
// fault gets its own line on the error stream before the summary.
std::optional<CatalogLoadResult> CliContext::ReadCatalog(int* code) const {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(contentDir) / "catalog.json", ec)) {
    *code = Failure("no catalog.json in the content folder " + contentDir + " (--content names another)");
    return std::nullopt;
  }
  auto loaded = LoadCatalog(contentDir, language);
  if (!loaded.ok()) {
    for (const auto& f : loaded.faults) err << ToString(f) << "\n";
    *code = Failure("the content has " + std::to_string(loaded.faults.size()) + " fault(s); " + kProgram +
                    " validate lists every one");
    return std::nullopt;
  }
  return loaded;
}

}  // namespace cli
