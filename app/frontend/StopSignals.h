#pragma once
// The signals that ask the game to stop (SIGHUP, SIGINT, SIGTERM): caught, so the game
// ends like a quit, progress saved, in a window and in a headless run alike.
#include <optional>

namespace stop_signals {

// Installs the handlers (once; later calls do nothing).
void Install();
// The signal that asked to stop, if one came.
std::optional<int> Received();

}  // namespace stop_signals
