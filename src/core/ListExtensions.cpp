/*
 * Keeps one random generator for all callers, made on first use; Seed replaces it, so the sequence
 * starts again from there.
 */
#include "core/ListExtensions.h"

#include <chrono>
#include <optional>

namespace ListExtensions {
namespace {
std::optional<std::mt19937_64> g_generator;
}

std::mt19937_64& SharedGenerator() {
  if (!g_generator) {
    g_generator.emplace(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  }
  return *g_generator;
}

void Seed(uint64_t seed) { g_generator.emplace(seed); }

}  // namespace ListExtensions
