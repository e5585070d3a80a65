#pragma once
// The game's one debug log: information, warning and error lines, switched on or
// off as a whole at start-up. Lines of a class begin with "[ClassName]".
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Log {

enum class Level { Info, Warning, Error };

// Switches every line on or off; set once at start-up from BuildDefine::logEnabled().
void SetEnabled(bool enabled);
bool IsEnabled();
// Silences the console whatever SetEnabled says (command-line tools that print data).
void SetSuppressed(bool suppressed);

void Write(Level level, std::string_view line);

inline void Info(std::string_view line) { Write(Level::Info, line); }
inline void Warning(std::string_view line) { Write(Level::Warning, line); }
inline void Error(std::string_view line) { Write(Level::Error, line); }

template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  if (IsEnabled()) Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
  if (IsEnabled()) Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  if (IsEnabled()) Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

struct Line {
  Level level;
  std::string text;
};

// Collects every line written while it lives (also while output is switched off
// for the console), so tests can check the exact texts. Not thread-safe against
// other captures; one capture at a time.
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
  bool wasEnabled_;
};

}  // namespace Log
