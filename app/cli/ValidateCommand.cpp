// wordsearch-cli validate: every fault of the content folder, with file and field.
#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "cli/CliCommand.h"
#include "cli/ContentCheck.h"
#include "platform/Log.h"

namespace cli {

namespace {

// Checks the whole content folder and prints the outcome as text or as one JSON document. Run
// first makes sure there is a catalog.json, then lets CheckContent gather the faults and the
// loaded catalog in one result, from which the report, the counts and the exit code are all taken.
// Line formats a fault for the text report and leaves out the field when it is empty, so no stray
// colon pair appears.
std::string Line(const ContentFault& f) {
  return f.field.empty() ? f.file + ": " + f.reason : f.file + ": " + f.field + ": " + f.reason;
}

class ValidateCommand : public CliCommand {
 public:
  std::string Name() const override { return "validate"; }
  std::string Summary() const override {
    return "Check every content file: the catalog, word files and settings files";
  }

  void Declare(CLI::App& command, const CatalogNames*) override {
    command.add_flag("--json", json_,
                     "Print one JSON document: {\"ok\", \"faults\": [{\"file\", \"field\", \"reason\"}], \"counts\"}");
    command.footer("Exit code 1 when the content has a fault.");
  }

  int Run(const CliContext& ctx) override {
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be examined counts as no catalog.
    // This return comes before json_ is looked at.
    if (!std::filesystem::is_regular_file(std::filesystem::path(ctx.contentDir) / "catalog.json", ec))
      return ctx.Failure("no catalog.json in the content folder " + ctx.contentDir + " (--content names another)");
    // Every fault the loaders log is in the report below: printed once, there.
    const ContentCheck check = [&] {
      // Lives until the lambda returns, so the console is quiet for the check alone and the report
      // below is printed outside it.
      Log::QuietConsole quiet;
      return CheckContent(ctx.contentDir);
    }();
    const auto& c = check.catalog;
    if (json_) {
      nlohmann::json faults = nlohmann::json::array();
      // An empty field stays in the JSON as an empty string, so each fault has the same three
      // keys.
      for (const auto& f : check.faults) faults.push_back({{"file", f.file}, {"field", f.field}, {"reason", f.reason}});
      const nlohmann::json doc = {{"ok", check.ok()},
                                  {"faults", faults},
                                  {"counts",
                                   {{"modes", c.modeInfos.size()},
                                    {"difficulties", c.difficultyInfos.size()},
                                    {"categories", c.categoryInfos.size()},
                                    {"avatars", c.charInfos.size()},
                                    {"dailyAvatars", c.dailyCharInfos.size()}}}};
      ctx.out << doc.dump() << "\n";
    } else if (check.ok()) {
      ctx.out << "content OK: " << c.modeInfos.size() << " modes, " << c.difficultyInfos.size() << " difficulties, "
              << c.categoryInfos.size() << " categories, " << c.charInfos.size() << " avatars, "
              << c.dailyCharInfos.size() << " daily avatars\n";
    } else {
      for (const auto& f : check.faults) ctx.out << Line(f) << "\n";
      ctx.out << check.faults.size() << " fault(s)\n";
    }
    // Both output forms share this exit code, so a caller can test it without reading the output.
    return check.ok() ? kOk : kFailure;
  }

 private:
  bool json_ = false;
};

}  // namespace

std::unique_ptr<CliCommand> MakeValidateCommand() { return std::make_unique<ValidateCommand>(); }

}  // namespace cli
