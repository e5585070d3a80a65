// Stop signals: the handler only records the signal; the frame loop acts on it.
#include "frontend/StopSignals.h"

#include <atomic>
#include <csignal>

namespace stop_signals {

namespace {
std::atomic<int> received{0};
std::atomic<bool> installed{false};

extern "C" void OnStopSignal(int sig) { received.store(sig); }
}  // namespace

void Install() {
  if (installed.exchange(true)) return;
  for (int sig : {SIGHUP, SIGINT, SIGTERM}) std::signal(sig, OnStopSignal);
}

std::optional<int> Received() {
  const int sig = received.load();
  if (sig == 0) return std::nullopt;
  return sig;
}

}  // namespace stop_signals
