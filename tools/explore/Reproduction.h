#pragma once
// A failure as something anyone can run: a folder with the headless script of the steps
// that led to it, the content of its variant, and the command line that replays it.
#include <cstdint>
#include <string>
#include <vector>

#include "ActionChooser.h"
#include "Invariants.h"

struct Reproduction {
  uint64_t seed = 0;
  bool featured = false;
  std::vector<Step> steps;  // up to and including the step that broke the rule
  Violation violation;

  // The script text, its comment header naming the seed, the rule and the command.
  std::string ScriptText(const std::string& folder) const;
  // Writes folder/repro.txt (and, for the featured variant, folder/content); the command.
  std::string Write(const std::string& folder, const std::string& contentDir) const;
};

// The headless command that replays folder's script.
std::string ReplayCommand(uint64_t seed, bool featured, const std::string& folder);
