#pragma once
// One reward of an authored reward list.
#include <cstdint>
#include <string>

struct RewardEntry {
  static constexpr const char* kCoins = "Coins";
  static constexpr const char* kChar = "Char";
  static constexpr const char* kDailyChar = "DailyChar";

  std::string unit;     // "Coins", "Char" or "DailyChar"
  int32_t amount = 0;
  std::string picture;  // picture handle, empty for none

  // "Coins 100": the form the claim log shows.
  std::string ToString() const;

  bool operator==(const RewardEntry&) const = default;
};
