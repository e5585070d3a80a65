// Writes a failure's reproduction folder.
#include "Reproduction.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "frontend/HeadlessScript.h"

namespace fs = std::filesystem;

// Turns a failing run into a replayable folder. Write prepares the content copy if the run was
// featured, then saves the text from ScriptText and returns the command from ReplayCommand.
// ScriptText embeds that same command in its header, so both must get the same folder string. A
// relative folder stays relative in the command, which then depends on the working directory.
std::string ReplayCommand(uint64_t seed, bool featured, const std::string& folder) {
  std::string cmd = fmt::format("wordsearch --headless --seed {}", seed);
  if (featured) cmd += fmt::format(" --content {}/content", folder);
  cmd += fmt::format(" --script {0}/repro.txt --out {0}/out", folder);
  return cmd;
}

std::string Reproduction::ScriptText(const std::string& folder) const {
  std::ostringstream s;
  s << "# Found by the robot explorer: seed " << seed << ", " << (featured ? "featured" : "plain") << " variant, "
    << steps.size() << " steps.\n";
  s << "# Broken rule " << violation.rule << ": " << violation.detail << "\n";
  s << "# Replay: " << ReplayCommand(seed, featured, folder) << "\n";
  for (size_t i = 0; i < steps.size(); ++i) {
    // Comparing i + 1 avoids size() - 1, which would wrap with no steps; with three steps the
    // marker precedes index 2.
    if (i + 1 == steps.size()) s << "# the step that broke it\n";
    for (const std::string& line : steps[i].lines) s << line << "\n";
  }
  s << "screenshot broken\ndump-state broken-state.json\ndump-tree broken-tree.json\n";
  return s.str();
}

std::string Reproduction::Write(const std::string& folder, const std::string& contentDir) const {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (featured) {
    // The featured variant: the shipped content with the flag turned on.
    const fs::path content = fs::path(folder) / "content";
    // The copy has no overwrite option, so files left from an earlier run would make it fail.
    fs::remove_all(content, ec);
    fs::copy(contentDir, content, fs::copy_options::recursive, ec);
    std::ifstream in(content / "catalog.json");
    // With exceptions off, malformed JSON yields a discarded value, which is_object() rejects,
    // leaving the copied catalog unchanged.
    nlohmann::json catalog = nlohmann::json::parse(in, nullptr, false);
    in.close();
    if (catalog.is_object()) {
      catalog["featured"] = true;
      std::ofstream(content / "catalog.json") << catalog.dump(2) << "\n";
    }
  }
  const std::string text = ScriptText(folder);
  std::ofstream(fs::path(folder) / "repro.txt") << text;
  // The headless runner must take it as it is.
  const ScriptParse parse = ParseScript(text);
  // A parse error is only reported; the script stays on disk and the command is still returned.
  if (!parse.ok()) std::cerr << "wordsearch-explore: the reproduction does not parse: " << *parse.error << "\n";
  return ReplayCommand(seed, featured, folder);
}
