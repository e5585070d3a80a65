// wordsearch-explore: the robot explorer. Plays the real game headless from random seeds
// for a while and checks the game's rules after every step; a broken rule is printed with
// the seed and a script that replays it (`wordsearch --headless --script`).
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>

#include "Explorer.h"
#include "Invariants.h"
#include "core/CatalogLoader.h"
#include "platform/Log.h"

namespace {

// Reads the command line into ExploreOptions, loads the catalog and hands both to an Explorer,
// which either replays one script or explores and reports its findings. Checks that need no game
// come first, so listing the rules or naming an unknown one ends the run before any content is
// loaded. The exit code is 0 for a pass, 1 for a failed run or a rule broken in a replay, and 2
// for an unknown rule or faulty content.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  std::string item;
  // Empty items are dropped, so "a,,b" gives a and b. As each comma splits, the TEXT of a known
  // fault cannot contain one.
  while (std::getline(s, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Word Search robot explorer"};
  ExploreOptions o;
  o.contentDir = WORDSEARCH_CONTENT_DIR;
  std::string variant = "both";
  std::string known;
  bool listRules = false;
  std::string replay;
  cli.add_option("--seconds", o.seconds, "How long to explore (wall clock)")->check(CLI::Range(0.0, 1e7));
  cli.add_option("--seed", o.seed, "Seed of the run; session n plays seed*100000+n");
  cli.add_option("--variant", variant, "plain, featured or both (sessions alternate)")
      ->check(CLI::IsMember({"plain", "featured", "both"}));
  cli.add_option("--content", o.contentDir, "Content folder")->check(CLI::ExistingDirectory);
  cli.add_option("--out", o.outDir, "Folder for reproductions");
  cli.add_option("--known", known,
                 "Faults known and not fixed yet: reported, but the run passes (comma-separated RULE or RULE:TEXT, "
                 "TEXT a part of the violation's detail)");
  cli.add_option("--steps", o.maxStepsPerSession, "Most steps in one session")->check(CLI::Range(1, 100000));
  // The flag is phrased as a negative, so a callback clears the option instead of binding it
  // directly.
  cli.add_flag("--no-shrink", [&](int64_t) { o.shrink = false; }, "Report failures without shrinking them");
  cli.add_flag("--shrink-known", o.shrinkKnown, "Shrink the reproductions of known faults too");
  cli.add_flag("--quiet", o.quiet, "Do not print the reproducing scripts");
  cli.add_flag("--list-rules", listRules, "Print the rules and exit");
  cli.add_option("--replay", replay, "Play this script in the robot with every rule checked (--seed, --variant)")
      ->check(CLI::ExistingFile);
  // Returns from main by itself on --help or a bad argument.
  CLI11_PARSE(cli, argc, argv);

  if (listRules) {
    for (const auto& r : Invariants::Rules()) std::cout << fmt::format("{:20} {}\n", r.id, r.what);
    return 0;
  }
  o.known = SplitList(known);
  for (const std::string& k : o.known) {
    // Takes the part before the colon; without one, find gives npos and the whole entry is the id.
    // Only this id is checked, not the TEXT after it.
    const std::string id = k.substr(0, k.find(':'));
    const auto& rules = Invariants::Rules();
    if (std::none_of(rules.begin(), rules.end(), [&](const auto& r) { return id == r.id; })) {
      std::cerr << "wordsearch-explore: no rule " << id << " (see --list-rules)\n";
      return 2;
    }
  }
  // "both" matches neither line and keeps the default list of ExploreOptions. In that list false
  // stands for plain and true for featured.
  if (variant == "plain") o.variants = {false};
  if (variant == "featured") o.variants = {true};

  Log::SetSuppressed(true);
  CatalogLoadResult loaded = LoadCatalog(o.contentDir);
  if (!loaded.ok()) {
    for (const ContentFault& f : loaded.faults) std::cerr << ToString(f) << "\n";
    return 2;
  }
  Explorer explorer(o, loaded.catalog);
  if (!replay.empty()) {
    std::ifstream in(replay, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A replay plays a single variant, the first in the list, so --variant has to match the one
    // the script was found in.
    const auto broken = explorer.Replay(text.str(), o.seed, o.variants.front());
    if (!broken) {
      std::cout << "robot explorer: the script keeps every rule\n";
      return 0;
    }
    std::cout << fmt::format("robot explorer: rule {} broken: {}\n", broken->rule, broken->detail);
    return 1;
  }
  const ExploreReport report = explorer.Run();

  std::cout << fmt::format("robot explorer: seed {}, {} sessions, {} steps, {} frames, {:.0f} s of game time\n",
                           o.seed, report.sessions, report.steps, report.frames, report.gameSeconds);
  for (const auto& [key, f] : report.findings)
    std::cout << fmt::format("  {} {} x{}: {} (seed {}, {} steps) {}\n", f.known ? "known" : "FAULT", f.violation.rule,
                             f.occurrences, f.violation.detail, f.seed, f.steps, f.folder);
  if (report.findings.empty()) std::cout << "  no rule broken\n";
  // The report decides the result, so a printed finding does not by itself mean exit code 1.
  return report.Failed() ? 1 : 0;
}
