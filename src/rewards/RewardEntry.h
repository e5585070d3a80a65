#pragma once
// One reward of an authored reward list: the catalog's record, with the unit names and
// the text form the claim log shows.
#include <string>

#include "core/Catalog.h"

using RewardEntry = catalog::RewardEntry;

namespace RewardUnit {
inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kChar = "Char";
inline constexpr const char* kDailyChar = "DailyChar";
}  // namespace RewardUnit

// "Coins 100".
std::string ToString(const RewardEntry& entry);
