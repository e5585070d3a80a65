#pragma once
// The robot explorer's run: sessions of random steps on fresh data folders, each from its
// own seed, until the time is up; every rule checked after every step, a failure shrunk
// to the fewest steps that still break the rule and written as a reproduction.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ActionChooser.h"
#include "Invariants.h"
#include "core/Catalog.h"

struct ExploreOptions {
  double seconds = 30;
  uint64_t seed = 1;
  std::vector<bool> variants{false, true};  // featured off, on; sessions alternate
  std::string contentDir;
  std::string outDir = "explore-out";
  // Faults known and not yet fixed: reported, but they fail nothing. Each is a rule id, or
  // "rule:text" for the violations of that rule whose detail holds the text.
  std::vector<std::string> known;
  int maxStepsPerSession = 300;
  bool shrink = true;
  bool shrinkKnown = false;  // known faults are written as they happened unless set
  bool quiet = false;
};

struct Finding {
  Violation violation;
  uint64_t seed = 0;
  bool featured = false;
  int steps = 0;       // in the shrunk reproduction
  int occurrences = 0;
  bool known = false;
  std::string folder;  // where the reproduction is
  std::string command;
};

struct ExploreReport {
  int sessions = 0;
  long long steps = 0;
  long long frames = 0;
  double gameSeconds = 0;
  std::map<std::string, Finding> findings;  // by the violation with its numbers left out
  bool Failed() const;
};

class Explorer {
 public:
  Explorer(ExploreOptions options, catalog::Catalog plain);
  ExploreReport Run();
  bool Known(const Violation& v) const;
  // Plays a script's steps in this process with every rule checked; the first broken rule.
  std::optional<Violation> Replay(const std::string& scriptText, uint64_t seed, bool featured);

 private:
  struct SessionResult {
    std::optional<Violation> violation;
    std::vector<Step> steps;
    long long frames = 0;
    double gameSeconds = 0;
    bool replayFailed = false;  // a replayed step could not run (shrinking)
    // Known faults met on the way, each with the steps up to it.
    std::vector<std::pair<Violation, std::vector<Step>>> known;
  };
  // Runs one session: chosen steps (script empty) or the given ones (a replay).
  // A replay (target set) stops at that fault only; a session of chosen steps at the
  // first fault not known, noting the known ones it passes.
  SessionResult Session(uint64_t seed, bool featured, int maxSteps, const std::vector<Step>* script,
                        const Violation* target = nullptr);
  void Record(ExploreReport& report, uint64_t seed, bool featured, const Violation& v, std::vector<Step> ran);
  std::vector<Step> Shrink(uint64_t seed, bool featured, std::vector<Step> steps, const Violation& broken);
  catalog::Catalog Content(bool featured) const;

  ExploreOptions options_;
  catalog::Catalog plain_;
  std::string journal_;
  std::map<std::string, int> tapped_;  // taps per button over the whole run
};
