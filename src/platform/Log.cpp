#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace Log {
namespace {
std::atomic<bool> g_enabled{true};
std::atomic<bool> g_suppressed{false};
std::mutex g_mutex;
std::atomic<Capture*> g_capture{nullptr};

spdlog::logger& Console() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("wordsearch");
    l->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return *logger;
}
}  // namespace

void SetEnabled(bool enabled) { g_enabled = enabled; }
void SetSuppressed(bool suppressed) { g_suppressed = suppressed; }
bool IsEnabled() { return (g_enabled && !g_suppressed) || g_capture != nullptr; }

void Write(Level level, std::string_view line) {
  std::lock_guard lock(g_mutex);
  if (Capture* c = g_capture.load()) {
    c->lines_.push_back({level, std::string(line)});
    if (!c->wasEnabled_ || g_suppressed) return;
  } else if (!g_enabled || g_suppressed) {
    return;
  }
  switch (level) {
    case Level::Info: Console().info("{}", line); break;
    case Level::Warning: Console().warn("{}", line); break;
    case Level::Error: Console().error("{}", line); break;
  }
}

Capture::Capture() : wasEnabled_(g_enabled) {
  std::lock_guard lock(g_mutex);
  g_capture = this;
}
Capture::~Capture() {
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
