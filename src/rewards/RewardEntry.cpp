#include "rewards/RewardEntry.h"

#include <fmt/format.h>

std::string RewardEntry::ToString() const { return fmt::format("{} {}", unit, amount); }
