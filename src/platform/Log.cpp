/*
 * Sends log lines to a stderr console, an optional file sink and a capture held in memory. The
 * lines meet in Write: under g_mutex it records the line for a live capture, drops information
 * lines that are switched off, then offers the rest to the file and the console, each on its own
 * conditions. The switches are atomics, so Wants can tell without the lock whether an information
 * line is worth formatting.
 */
#include "platform/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace Log {
namespace {
std::atomic<bool> g_enabled{true};
std::atomic<InfoMode> g_infoMode{InfoMode::Build};
std::atomic<bool> g_suppressed{false};
std::mutex g_mutex;
std::atomic<Capture*> g_capture{nullptr};
std::shared_ptr<spdlog::logger> g_file;  // guarded by g_mutex
std::vector<std::string> g_fileOnlyTags;  // guarded by g_mutex

// Reads g_fileOnlyTags without locking, so the caller must hold g_mutex, as Write does.
bool FileOnly(std::string_view line) {
  for (const auto& tag : g_fileOnlyTags)
    if (line.starts_with(tag)) return true;
  return false;
}

spdlog::logger& Console() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("wordsearch");
    l->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return *logger;
}

bool InfoOn() {
  switch (g_infoMode.load()) {
    case InfoMode::Always: return true;
    case InfoMode::Never: return false;
    case InfoMode::Build: break;
  }
  return g_enabled;
}

void To(spdlog::logger& l, Level level, std::string_view line) {
  switch (level) {
    case Level::Info: l.info("{}", line); break;
    case Level::Warning: l.warn("{}", line); break;
    case Level::Error: l.error("{}", line); break;
  }
}
}  // namespace

void SetEnabled(bool enabled) { g_enabled = enabled; }
void SetInfoMode(InfoMode mode) { g_infoMode = mode; }
void SetSuppressed(bool suppressed) { g_suppressed = suppressed; }
// The old value is fetched and replaced in one step. Nested instances destroyed in reverse order
// unwind correctly: the inner one restores true, the outer one the value from before both.
QuietConsole::QuietConsole() : was_(g_suppressed.exchange(true)) {}
QuietConsole::~QuietConsole() { g_suppressed = was_; }
bool IsEnabled() { return Wants(Level::Info); }
bool Wants(Level level) { return level != Level::Info || InfoOn() || g_capture != nullptr; }

void SetFileSink(std::shared_ptr<spdlog::sinks::sink> sink) {
  std::lock_guard lock(g_mutex);
  if (g_file) g_file->flush();
  g_file.reset();
  if (!sink) return;
  g_file = std::make_shared<spdlog::logger>("wordsearch-file", std::move(sink));
  g_file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
  g_file->set_level(spdlog::level::info);
  // A crash right after a warning must not lose it.
  g_file->flush_on(spdlog::level::warn);
}

bool SetFile(const std::string& path, size_t maxBytes) {
  if (path.empty()) {
    SetFileSink(nullptr);
    return true;
  }
  // The new sink is opened before SetFileSink takes the lock, so the old one serves until then. If
  // opening throws, the old one is closed as well, and false means that no log file is open.
  try {
    SetFileSink(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, maxBytes, 1));
    return true;
  } catch (const spdlog::spdlog_ex&) {
    SetFileSink(nullptr);
    return false;
  }
}

void SetFileOnlyTags(std::vector<std::string> tags) {
  std::lock_guard lock(g_mutex);
  g_fileOnlyTags = std::move(tags);
}

void Write(Level level, std::string_view line) {
  std::lock_guard lock(g_mutex);
  // Comes before the switches are consulted, so a capture also gets information lines that go
  // nowhere else.
  if (Capture* c = g_capture.load()) c->lines_.push_back({level, std::string(line)});
  if (level == Level::Info && !InfoOn()) return;
  if (g_file) To(*g_file, level, line);
  if (!g_suppressed && (g_infoMode == InfoMode::Always || !FileOnly(line))) To(Console(), level, line);
}

Capture::Capture() {
  std::lock_guard lock(g_mutex);
  g_capture = this;
}
Capture::~Capture() {
  // The lock waits for a Write that may still be appending to lines_; the comparison leaves a
  // newer capture registered.
  std::lock_guard lock(g_mutex);
  if (g_capture.load() == this) g_capture = nullptr;
}
bool Capture::Contains(std::string_view text) const { return Count(text) > 0; }
size_t Capture::Count(std::string_view text) const {
  size_t n = 0;
  for (const auto& l : lines_) n += (l.text == text);
  return n;
}
bool Capture::ContainsPrefix(std::string_view prefix) const {
  for (const auto& l : lines_)
    if (l.text.rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace Log
