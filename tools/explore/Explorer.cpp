// The robot explorer's sessions, shrinking and findings.
#include "Explorer.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "ExploreApp.h"
#include "Observation.h"
#include "Reproduction.h"
#include "screens/Game.h"
#include "frontend/HeadlessScript.h"

// Under the sanitizers their report ends the process: it prints the note on the way out.
#if defined(__SANITIZE_ADDRESS__)
#define WORDSEARCH_HAS_SANITIZER_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WORDSEARCH_HAS_SANITIZER_HOOKS 1
#endif
#endif
#ifdef WORDSEARCH_HAS_SANITIZER_HOOKS
#include <sanitizer/common_interface_defs.h>
#endif

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// What a crash, an assertion or a sanitizer report prints on the way out: where the steps
// of the session that died are. Kept ready as plain bytes: a dying process may not allocate.
char g_deathNote[1024] = "";

// May run inside a signal handler, so it uses nothing but strlen and a raw write to stderr. An
// empty note prints nothing, which is the state outside a journalled session.
void PrintDeathNote() {
  if (g_deathNote[0]) {
    ssize_t ignored = ::write(2, g_deathNote, std::strlen(g_deathNote));
    (void)ignored;
  }
}

// Puts the default action back before raising the signal again, so the process still ends with
// that signal's own status instead of looping through this handler.
extern "C" void OnFatalSignal(int sig) {
  PrintDeathNote();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// Run and Replay both call this; the static flag makes later calls do nothing.
void InstallDeathNote() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, OnFatalSignal);
#ifdef WORDSEARCH_HAS_SANITIZER_HOOKS
  __sanitizer_set_death_callback(PrintDeathNote);
#endif
}

// snprintf cuts the text to the buffer and keeps the ending zero, so a very long journal path is
// shortened but PrintDeathNote can still measure the note.
void SetDeathNote(uint64_t seed, bool featured, const std::string& journal) {
  std::snprintf(g_deathNote, sizeof g_deathNote,
                "\nrobot explorer: the game died in the session of seed %llu (%s variant); its steps so far, a "
                "script for wordsearch --headless --seed %llu%s --script, are in %s\n",
                static_cast<unsigned long long>(seed), featured ? "featured" : "plain",
                static_cast<unsigned long long>(seed), featured ? " --content <featured content>" : "",
                journal.c_str());
}

// A step that does not end in this long (wall clock) is a hang.
constexpr double kHangSeconds = 180;
// Start of the current step in steady-clock milliseconds. Session writes it and the watchdog
// thread reads it, hence the atomic.
std::atomic<long long> g_progress{0};

long long NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

void StartWatchdog() {
  static bool started = false;
  if (started) return;
  started = true;
  // Must be set before the thread starts: the initial 0 would be measured from the clock's epoch
  // and could pass for a hang at the first look.
  g_progress = NowMillis();
  std::thread([] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(2));
      // Looked at every 2 s, so a stuck step is noticed between about 180 and 182 s after it
      // began.
      if (NowMillis() - g_progress.load() > static_cast<long long>(kHangSeconds * 1000)) {
        std::fprintf(stderr, "\nrobot explorer: a step has not ended in %.0f s: the game hangs\n", kHangSeconds);
        PrintDeathNote();
        // Skips destructors and exit handlers: the main thread is still inside the stuck step and
        // may be using what they would tear down.
        std::_Exit(3);
      }
    }
  }).detach();
}

std::vector<ScriptCommand> Commands(const Step& step) {
  std::vector<ScriptCommand> out;
  for (const std::string& line : step.lines) {
    std::string error;
    if (auto c = ParseScriptLine(line, static_cast<int>(out.size()) + 1, &error)) out.push_back(std::move(*c));
  }
  return out;
}

}  // namespace

// A violation with its numbers left out: the same fault seen in a shorter run. Rules
// whose detail names what varies from board to board (a word, a background) count as one.
static std::string Signature(const Violation& v) {
  static const std::set<std::string> byRule = {"upper-case", "hint-kept", "background-in-play", "countdown",
                                               "first-board-ad", "restart-continue", "restart-restores",
                                               "clock-held", "reward-once", "balance-range", "save-loads"};
  // For example, a board-grid detail "the grid marks 3 words, 2 are found" gives the same
  // signature as one with 5 and 4. Shrinking relies on this, because a shorter run rarely ends
  // with the same numbers.
  std::string s = v.rule + ":";
  if (byRule.count(v.rule)) return s;
  for (char c : v.detail)
    if (!std::isdigit(static_cast<unsigned char>(c))) s += c;
  return s;
}

bool ExploreReport::Failed() const {
  for (const auto& [key, f] : findings)
    if (!f.known) return true;
  return false;
}

// An entry without a colon covers every violation of its rule. Otherwise the text after the first
// colon is looked for in the full detail, digits included, so a text with numbers matches only
// those numbers.
bool Explorer::Known(const Violation& v) const {
  for (const std::string& k : options_.known) {
    const size_t colon = k.find(':');
    const std::string rule = k.substr(0, colon);
    if (rule != v.rule) continue;
    if (colon == std::string::npos || v.detail.find(k.substr(colon + 1)) != std::string::npos) return true;
  }
  return false;
}

Explorer::Explorer(ExploreOptions options, catalog::Catalog plain) : options_(std::move(options)), plain_(std::move(plain)) {
  std::error_code ec;
  fs::create_directories(options_.outDir, ec);
  // The process id keeps runs that share an output folder from writing over each other's journal.
  journal_ = (fs::absolute(options_.outDir) / fmt::format("journal-{}.txt", ::getpid())).string();
}

catalog::Catalog Explorer::Content(bool featured) const {
  catalog::Catalog c = plain_;
  c.featured = featured;
  return c;
}

// Each step goes round the same loop: BeforeStep gets the observation left by the previous step,
// the script host plays the lines while the frame hooks feed the rules, then a new observation
// goes to AfterStep. With a script, maxSteps is ignored and no journal is written.
Explorer::SessionResult Explorer::Session(uint64_t seed, bool featured, int maxSteps, const std::vector<Step>* script,
                                          const Violation* target) {
  SessionResult result;
  std::set<std::string> muted;
  static int counter = 0;
  const fs::path data = fs::absolute(options_.outDir) / fmt::format("data-{}-{}", ::getpid(), ++counter);
  std::error_code ec;
  // Clears what an earlier process with the same id may have left, since a session must begin
  // without a save.
  fs::remove_all(data, ec);
  fs::create_directories(data, ec);
  {
    // The enclosing block destroys the game before its data folder is removed at the end.
    ExploreApp app(Content(featured), seed, data.string());
    if (!app.Ok()) {
      result.violation = Violation{"script", "the game could not start on " + data.string()};
      return result;
    }
    Invariants rules(app);
    app.beforeFrame = [&] { rules.BeforeFrame(); };
    app.afterFrame = [&] {
      rules.AfterFrame();
      ++result.frames;
    };
    app.afterRestart = [&] { rules.AfterRestart(); };
    // The generator's seed comes from the session's seed alone, but the tap counts are shared by
    // all sessions of the run.
    ActionChooser chooser(seed * 0x9E3779B97F4A7C15ull + 7, &tapped_);
    std::ofstream journal;
    if (!script) {
      // Truncated for each session, so the file holds the steps of just the seed that the death
      // note names.
      journal.open(journal_, std::ios::trunc);
      SetDeathNote(seed, featured, journal_);
    }
    Observation seen = Observe(app.GetGame());
    const int count = script ? static_cast<int>(script->size()) : maxSteps;
    for (int i = 0; i < count; ++i) {
      g_progress = NowMillis();
      Step step = script ? (*script)[static_cast<size_t>(i)] : chooser.Next(seen);
      if (journal.is_open()) {
        for (const std::string& line : step.lines) journal << line << "\n";
        // Flushed before the step runs; otherwise the very step that kills the game could be
        // missing from the file.
        journal.flush();
      }
      // A replayed tap must be one a player could make now (shrinking removes steps).
      if (target && step.info.kind == StepInfo::Kind::Tap && !step.info.target.starts_with("key ") &&
          std::none_of(seen.taps.begin(), seen.taps.end(), [&](const TapTarget& t) { return t.path == step.info.target; })) {
        // Shrink then rejects this candidate and keeps the steps whose removal took the button
        // away.
        result.replayFailed = true;
        break;
      }
      // Added before it runs, so the step that breaks a rule is part of the reproduction.
      result.steps.push_back(step);
      rules.BeforeStep(seen, step.info);
      const ScriptRun run = RunScript(Commands(step), app.Host(), (fs::path(options_.outDir) / "shots").string());
      if (!run.ok) {
        // In a replay a command that cannot run only makes the script invalid. In a session of
        // chosen steps it is a fault, because the robot picked it from what it had just seen.
        if (script) {
          result.replayFailed = true;
        } else {
          result.violation = Violation{"script", run.error};
        }
        break;
      }
      if (run.quit) break;  // the player quit: the session ends as a script does
      seen = Observe(app.GetGame());
      std::optional<Violation> stop;
      for (const Violation& v : rules.AfterStep(seen)) {
        if (target) {
          // A replay looks for one fault only.
          if (Signature(v) == Signature(*target)) stop = v;
        } else if (!Known(v)) {
          stop = v;
        } else if (muted.insert(Signature(v)).second) {
          // A known fault: noted once, and the session goes on past it.
          result.known.push_back({v, result.steps});
        }
        if (stop) break;
      }
      if (stop) {
        result.violation = stop;
        break;
      }
    }
    result.gameSeconds = app.Seconds();
  }
  // From here on a crash must not be blamed on this session; replays leave the note empty.
  g_deathNote[0] = '\0';
  fs::remove_all(data, ec);
  return result;
}

// Leaves out one chunk of steps at a time and keeps the shorter list if the same fault still
// appears. Chunks halve down to single steps: 10 steps are tried with chunks of 5, 2 and 1. The
// result is either the original list or one that a replay has shown to break the rule.
std::vector<Step> Explorer::Shrink(uint64_t seed, bool featured, std::vector<Step> steps, const Violation& broken) {
  const auto started = Clock::now();
  int replays = 0;
  // Asked between replays, so the last one may run past the 30 s.
  auto budgetLeft = [&] { return Since(started) < 30 && replays < 400; };
  auto breaks = [&](const std::vector<Step>& candidate, std::vector<Step>* upTo) {
    ++replays;
    SessionResult r = Session(seed, featured, 0, &candidate, &broken);
    if (r.replayFailed || !r.violation || Signature(*r.violation) != Signature(broken)) return false;
    *upTo = std::move(r.steps);
    return true;
  };
  for (size_t chunk = std::max<size_t>(1, steps.size() / 2); chunk >= 1 && budgetLeft(); chunk /= 2) {
    for (size_t start = 0; start < steps.size() && budgetLeft();) {
      std::vector<Step> candidate(steps.begin(), steps.begin() + static_cast<long>(start));
      // The min keeps a last, partial chunk in range: with 5 steps, chunk 2 and start 4, the tail
      // begins at 5 and is empty.
      candidate.insert(candidate.end(), steps.begin() + static_cast<long>(std::min(steps.size(), start + chunk)),
                       steps.end());
      std::vector<Step> upTo;
      if (!candidate.empty() && breaks(candidate, &upTo)) {
        // The replay stops at the fault, so this may also drop steps after it. The start stays put
        // because the steps that followed the chunk have moved into its place.
        steps = std::move(upTo);
      } else {
        start += chunk;
      }
    }
    if (chunk == 1) break;
  }
  return steps;
}

// A script's lines as the robot's steps: an action and the wait after it, if any.
std::vector<Step> StepsOf(const std::vector<ScriptCommand>& commands) {
  std::vector<Step> steps;
  for (const ScriptCommand& c : commands) {
    if (c.kind == ScriptCommand::Kind::Screenshot) continue;  // nothing is drawn here
    const bool wait = c.kind == ScriptCommand::Kind::Frames;
    // Joins only the first wait after an action: a tap, 10 frames and 30 frames become the tap
    // with its 10 frames, then a wait step of 30.
    if (wait && !steps.empty() && steps.back().info.kind != StepInfo::Kind::Wait && steps.back().lines.size() == 1) {
      steps.back().lines.push_back(c.text);
      // Rules such as inert-tap and countdown are checked only on settled steps, here those that
      // wait 24 frames or more.
      steps.back().info.settled = c.frames >= 24;
      continue;
    }
    Step s;
    s.lines.push_back(c.text);
    switch (c.kind) {
      case ScriptCommand::Kind::Tap:
        s.info.kind = StepInfo::Kind::Tap;
        s.info.target = c.arg;
        break;
      case ScriptCommand::Kind::Drag:
        s.info.kind = StepInfo::Kind::Drag;
        s.info.row = c.fromRow;
        s.info.col = c.fromCol;
        break;
      case ScriptCommand::Kind::Key:
        // The others act on the keyboard focus: for the rules, a tap on it.
        s.info.kind = c.key == ui::Key::Back ? StepInfo::Kind::Back : StepInfo::Kind::Tap;
        // The "key " prefix exempts the step from Session's visible-button check and matches the
        // "key *" entry among the inert buttons.
        if (c.key != ui::Key::Back) s.info.target = "key " + c.arg;
        break;
      case ScriptCommand::Kind::Away:
        s.info.kind = StepInfo::Kind::Away;
        break;
      case ScriptCommand::Kind::Restart:
        s.info.kind = StepInfo::Kind::Restart;
        break;
      case ScriptCommand::Kind::View:
        s.info.kind = StepInfo::Kind::Turn;
        break;
      default:
        s.info.kind = StepInfo::Kind::Wait;
        s.info.settled = c.kind != ScriptCommand::Kind::Frames || c.frames >= 24;
        break;
    }
    steps.push_back(std::move(s));
  }
  return steps;
}

// Passes no target, so known faults are passed over and the first other one is returned. A script
// that does not parse or cannot run comes back as a "script" violation, so an empty result means
// it played through.
std::optional<Violation> Explorer::Replay(const std::string& scriptText, uint64_t seed, bool featured) {
  InstallDeathNote();
  const ScriptParse parse = ParseScript(scriptText);
  if (!parse.ok()) return Violation{"script", *parse.error};
  const std::vector<Step> steps = StepsOf(parse.commands);
  SessionResult r = Session(seed, featured, 0, &steps);
  if (r.replayFailed) return Violation{"script", "a line of the script could not run"};
  return r.violation;
}

ExploreReport Explorer::Run() {
  InstallDeathNote();
  StartWatchdog();
  ExploreReport report;
  const auto started = Clock::now();
  std::mt19937_64 rng(options_.seed);
  // The time is checked between sessions only; the last session and its shrinking may go beyond
  // it.
  for (int index = 0; Since(started) < options_.seconds; ++index) {
    // The list of variants must not be empty, as its size is the divisor.
    const bool featured = options_.variants[static_cast<size_t>(index) % options_.variants.size()];
    // Run seed 1 gives sessions 100000, 100001 and so on, apart from those of run seed 2 for the
    // first 100000 sessions.
    const uint64_t seed = options_.seed * 100000 + static_cast<uint64_t>(index);
    // The inner max keeps the range valid when the option is below 20: a limit of 5 gives exactly
    // 20 steps.
    const int maxSteps = std::uniform_int_distribution<int>(20, std::max(20, options_.maxStepsPerSession))(rng);
    SessionResult r = Session(seed, featured, maxSteps, nullptr);
    ++report.sessions;
    report.steps += static_cast<long long>(r.steps.size());
    report.frames += r.frames;
    report.gameSeconds += r.gameSeconds;
    for (auto& [v, steps] : r.known) Record(report, seed, featured, v, std::move(steps));
    if (r.violation) Record(report, seed, featured, *r.violation, std::move(r.steps));
  }
  std::error_code ec;
  // Reached only when the run ends normally; after a crash or a hang the journal stays for the
  // death note to point to.
  fs::remove(journal_, ec);
  return report;
}

void Explorer::Record(ExploreReport& report, uint64_t seed, bool featured, const Violation& v, std::vector<Step> ran) {
  // A rule may have a known fault and a new one: they are counted apart.
  Finding& f = report.findings[Signature(v) + (Known(v) ? "|known" : "")];
  ++f.occurrences;
  // Only the first occurrence is shrunk and written; later ones just raise the count.
  if (f.occurrences > 1) return;
  // Taken before the steps are moved away, for the "from" figure in the message.
  const size_t ranCount = ran.size();
  const bool known = Known(v);
  const bool shrink = options_.shrink && (!known || options_.shrinkKnown);
  std::vector<Step> steps = shrink ? Shrink(seed, featured, std::move(ran), v) : std::move(ran);
  f.violation = v;
  f.seed = seed;
  f.featured = featured;
  f.known = known;
  f.steps = static_cast<int>(steps.size());
  f.folder = (fs::absolute(options_.outDir) / fmt::format("{}-{}", v.rule, seed)).string();
  Reproduction repro{seed, featured, steps, v};
  f.command = repro.Write(f.folder, plain_.contentDir);
  std::cout << fmt::format("{} {}: {}\n  seed {} ({} variant), {} steps (from {}); replay:\n  {}\n",
                           f.known ? "known fault" : "FAULT", v.rule, v.detail, seed, featured ? "featured" : "plain",
                           steps.size(), ranCount, f.command);
  if (!options_.quiet) {
    std::ifstream script(fs::path(f.folder) / "repro.txt");
    std::cout << script.rdbuf() << "\n";
  }
  // Makes the finding visible even if a later session brings the process down.
  std::cout.flush();
}
