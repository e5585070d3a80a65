/*
 * Formats a reward as its unit, a space and its amount.
 */
#include "rewards/RewardEntry.h"

#include <fmt/format.h>

std::string ToString(const RewardEntry& entry) { return fmt::format("{} {}", entry.unit, entry.amount); }
