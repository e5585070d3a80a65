/*
 * Builds a list of clipboard tools for the session and tries them in turn until one exits with
 * status 0.
 */
#include "platform/local/LocalShare.h"

#include <cstdlib>
#include <vector>

#include "platform/Log.h"

namespace {
// A variable that is set but empty counts as not set.
bool HasEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
}  // namespace

ShareResult LocalShare::ShareText(const std::string& text, const std::string& /*subject*/) {
  std::vector<std::vector<std::string>> tools;
  // When both variables are set, wl-copy goes first and the X11 tools remain as fallbacks.
  if (HasEnv("WAYLAND_DISPLAY")) tools.push_back({"wl-copy"});
  if (HasEnv("DISPLAY")) {
    tools.push_back({"xclip", "-selection", "clipboard"});
    tools.push_back({"xsel", "--clipboard", "--input"});
  }
  for (const auto& argv : tools) {
    if (!launcher_.IsOnPath(argv[0])) continue;
    // A run without a status counts as a failure, like a nonzero one, and the next tool gets its
    // turn.
    auto status = launcher_.Run(argv, text, 3.0);
    if (status && *status == 0) {
      Log::Info("[LocalShare] Copied to the clipboard with {}", argv[0]);
      return ShareResult::Copied;
    }
    Log::Warning("[LocalShare] {} could not copy the text", argv[0]);
  }
  Log::Warning("[LocalShare] No clipboard available; text not shared");
  return ShareResult::NotShared;
}
