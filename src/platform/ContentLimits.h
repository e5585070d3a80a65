#pragma once
// The largest content files the game reads (content/README.md states them): a file over
// its limit is refused unread, so a hostile or broken file cannot stall start-up.
#include <cstddef>

namespace content_limits {

constexpr size_t kCatalogBytes = 1u << 20;   // catalog.json
constexpr size_t kWordFileBytes = 1u << 20;  // each word file and the filter-word file
constexpr size_t kSettingsBytes = 1u << 20;  // each settings file and the sound manifest
constexpr size_t kLineBytes = 256;           // one line of a word file
// Faults listed for one word file before the rest of it is skipped.
constexpr size_t kFaultsPerFile = 20;

}  // namespace content_limits
