#pragma once
// One command of wordsearch-cli (generate, validate, bench, ...): it declares its options
// on its own CLI11 subcommand and runs once the command line is parsed. A new command is
// one file with a Make...Command() and one line in the table of Cli.cpp.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/CatalogLoader.h"

namespace CLI {
class App;
}

namespace cli {

// The exit codes of every command.
constexpr int kOk = 0;
constexpr int kFailure = 1;  // the work could not be done (faulty content, no board)
constexpr int kUsage = 2;    // the command line is wrong

// The names a command line may use, read from the catalog for the help text.
struct CatalogNames {
  std::vector<std::string> modes, difficulties, categories;
};

// What a running command gets: the global options and the output streams.
struct CliContext {
  std::string contentDir;
  bool verbose = false;
  std::ostream& out;
  std::ostream& err;
  // The language of the word lists (a code of the catalog's "languages").
  std::string language = "en";

  // "wordsearch-cli: MESSAGE" on the error stream; the exit code to return.
  int Usage(const std::string& message) const;
  int Failure(const std::string& message) const;
  // The catalog of contentDir, or nullopt once the reason has been told (a missing
  // catalog, or content faults) with *code set to the exit code.
  std::optional<CatalogLoadResult> ReadCatalog(int* code) const;
};

class CliCommand {
 public:
  virtual ~CliCommand() = default;
  virtual std::string Name() const = 0;
  virtual std::string Summary() const = 0;
  // names: the catalog's lists, for help texts that list the valid names (null when the
  // catalog was not read).
  virtual void Declare(CLI::App& command, const CatalogNames* names) = 0;
  virtual int Run(const CliContext& context) = 0;
};

std::unique_ptr<CliCommand> MakeGenerateCommand();
std::unique_ptr<CliCommand> MakeValidateCommand();
std::unique_ptr<CliCommand> MakeBenchCommand();
std::unique_ptr<CliCommand> MakePrintCommand();

}  // namespace cli
