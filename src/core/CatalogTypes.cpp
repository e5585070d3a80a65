/*
 * Turns enumeration values into fixed text by using each value as an index into a table, so a
 * table's order must follow the numbering of its enumeration in the header, and a value added
 * there needs a name at the same position here.
 */
#include "core/CatalogTypes.h"

namespace catalog {
namespace {
// A value outside the table, negative or too large, gives the empty text, not a read past the end:
// of the three sort names, 2 gives "Length" and 3 gives "".
template <size_t N>
const char* Lookup(const std::array<const char*, N>& names, int32_t v) {
  return v >= 0 && static_cast<size_t>(v) < N ? names[static_cast<size_t>(v)] : "";
}
}  // namespace

const char* Name(PlayCountType t) {
  static constexpr std::array<const char*, 15> n = {
      "Mode", "Char", "Font", "Bg", "Difficulty", "Category", "Result", "Word", "UnlockingChar",
      "UnlockingCategory", "ReachingCoin", "ReachingHint", "WatchingVideo", "DailyCheck", "ModeClear"};
  return Lookup(n, static_cast<int32_t>(t));
}
const char* Name(AchievementInfo::AchievementType t) {
  static constexpr std::array<const char*, 15> n = {
      "AppRunCount", "FindingWord", "DailyCheck", "UnlockingChar", "UnlockingCategory", "ReachingCoin",
      "ReachingHint", "WatchingVideo", "ClearAllModes", "TutorialComplete", "Purchase", "X2Reward",
      "X3Reward", "NewcomerComplete", "Count"};
  return Lookup(n, static_cast<int32_t>(t));
}
const char* Name(ModeInfo::SortType t) {
  static constexpr std::array<const char*, 3> n = {"Random", "Alphabetical", "Length"};
  return Lookup(n, static_cast<int32_t>(t));
}
const char* Name(EmoticonInfo::IndexType t) {
  static constexpr std::array<const char*, 8> n = {"Enter", "Idle", "Mistake", "Found", "Delay", "Clear", "Fail", "Exit"};
  return Lookup(n, static_cast<int32_t>(t));
}

}  // namespace catalog
