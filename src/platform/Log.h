#pragma once
// The game's one log: information, warning and error lines. Warnings and errors always
// reach stderr (and the log file, once one is open); information lines follow the build
// switch set at start-up, unless the player asked for them (--verbose) or for silence.
// Lines of a class begin with "[ClassName]".
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog::sinks {
class sink;
}

namespace Log {

enum class Level { Info, Warning, Error };

// The build's switch for information lines; set once at start-up from BuildDefine::logEnabled().
void SetEnabled(bool enabled);
// Information lines whatever the build switch says: Always (--verbose), Never (a tool
// that prints data), or Build (the switch decides).
enum class InfoMode { Build, Always, Never };
void SetInfoMode(InfoMode mode);
// True when information lines are written (or captured).
bool IsEnabled();
// True when a line of this level is written (or captured).
bool Wants(Level level);
// Silences the console whatever else is set (tests and benchmarks that expect failures).
void SetSuppressed(bool suppressed);
// Silences the console while it lives, then restores what was set: for a tool that reports
// the faults the loaders log in a form of its own.
class QuietConsole {
 public:
  QuietConsole();
  ~QuietConsole();
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;

 private:
  bool was_;
};
// Also writes every line that is written to this file (warnings and errors always), kept
// small: past maxBytes it is renamed to "<path>.1" and a new one begun. False when the
// file cannot be opened (the console still works). An empty path closes it.
bool SetFile(const std::string& path, size_t maxBytes = 256 * 1024);
// The same with a sink of the platform's own (the desktop's opens no link); null closes it.
void SetFileSink(std::shared_ptr<spdlog::sinks::sink> sink);

// Lines that begin with one of these tags go to the log file (and captures) but not to
// stderr, unless --verbose asked for everything: what the local stand-ins of phone
// services report (not signed in, no advertisement to show) is play, not trouble.
void SetFileOnlyTags(std::vector<std::string> tags);

void Write(Level level, std::string_view line);

inline void Info(std::string_view line) { Write(Level::Info, line); }
inline void Warning(std::string_view line) { Write(Level::Warning, line); }
inline void Error(std::string_view line) { Write(Level::Error, line); }

template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  if (Wants(Level::Info)) Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

struct Line {
  Level level;
  std::string text;
};

// Collects every line written while it lives (information lines too, whatever the
// switches say), so tests can check the exact texts. Not thread-safe against other
// captures; one capture at a time.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;           // some line equals text
  size_t Count(std::string_view text) const;            // lines equal to text
  bool ContainsPrefix(std::string_view prefix) const;   // some line starts with prefix
  void Clear() { lines_.clear(); }

 private:
  friend void Write(Level, std::string_view);
  std::vector<Line> lines_;
};

}  // namespace Log
