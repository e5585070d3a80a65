// Coins, hints and unlocks.
#include <algorithm>

#include "core/Balance.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"

namespace {
// Exact, case-sensitive search from front to back, so its cost grows with the list; a name must be
// spelt as it was stored.
bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

// Replaces the balance instead of adding to it. The value is clamped first, and unlike AddCoins no
// achievement is checked here.
void WordSearchController::SetCoins(int32_t setCoins) {
  // While a batch is open, SaveProgress just sets saveWanted_, so the new balance and its play
  // counts reach the disk in one save rather than several.
  SaveBatch batch(*this);
  coins_.Set(balance::Clamp(setCoins));
  PlayCount(PlayCountType::ReachingCoin, "Coins", GetCoins(), true);
  SaveProgress();
}

void WordSearchController::AddCoins(int32_t addCoins) {
  SaveBatch batch(*this);
  coins_.Set(balance::Sum(GetCoins(), addCoins));
  PlayCount(PlayCountType::ReachingCoin, "Add", addCoins, false);
  PlayCount(PlayCountType::ReachingCoin, "Coins", GetCoins(), true);
  // Has to follow the change of balance, so that the check sees the coins just added.
  CheckAchievement(AchievementType::ReachingCoin);
  SaveProgress();
}

// Returns true once the coins are taken. On false nothing has changed, nothing is counted and no
// save is asked for, so a caller must test the result before handing over what was bought.
bool WordSearchController::SpendCoins(int32_t spendCoins) {
  // A negative price would raise the balance: 100 - (-50) is 150. It is refused before the balance
  // is looked at.
  if (spendCoins < 0) {
    Log::Error("[WordSearchController] Refused to spend a negative amount of coins: {}", spendCoins);
    return false;
  }
  // Spending the whole balance is allowed: with 30 coins a price of 30 leaves 0, while 31 is
  // refused.
  if (GetCoins() < spendCoins) return false;
  SaveBatch batch(*this);
  coins_.Set(balance::Clamp(int64_t(GetCoins()) - spendCoins));
  PlayCount(PlayCountType::ReachingCoin, "Spend", spendCoins, false);
  PlayCount(PlayCountType::ReachingCoin, "Coins", GetCoins(), true);
  SaveProgress();
  return true;
}

void WordSearchController::AddHints(int32_t addHints) {
  SaveBatch batch(*this);
  hints_.Set(balance::Sum(GetHints(), addHints));
  PlayCount(PlayCountType::ReachingHint, "Add", addHints, false);
  PlayCount(PlayCountType::ReachingHint, "Hints", GetHints(), true);
  CheckAchievement(AchievementType::ReachingHint);
  SaveProgress();
}

// Follows the same contract as SpendCoins: false means that the hints are untouched, and a
// negative amount is refused and logged.
bool WordSearchController::SpendHints(int32_t spendHints) {
  if (spendHints < 0) {
    Log::Error("[WordSearchController] Refused to spend a negative amount of hints: {}", spendHints);
    return false;
  }
  if (GetHints() < spendHints) return false;
  SaveBatch batch(*this);
  hints_.Set(balance::Clamp(int64_t(GetHints()) - spendHints));
  PlayCount(PlayCountType::ReachingHint, "Spend", spendHints, false);
  PlayCount(PlayCountType::ReachingHint, "Hints", GetHints(), true);
  SaveProgress();
  return true;
}

// The reward is looked up by the name of the selected difficulty in the selected mode's table. It
// is 0 when either selection is missing or the table has no entry of that name.
int32_t WordSearchController::GetRewardCoin() const {
  if (!selectedMode || !selectedDifficulty) return 0;
  // The doubling is done in 64 bits and clamped afterwards: 50 becomes 100, and 1,500,000,000
  // becomes 3,000,000,000, which an int32_t could not hold, before the clamp brings it back in
  // range.
  for (const auto& r : selectedMode->rewardCoins)
    if (r.rewardCoinName == selectedDifficulty->difficultyName)
      return rewardDoubled_ ? balance::Clamp(2 * int64_t(r.rewardCoin)) : r.rewardCoin;
  return 0;
}

bool WordSearchController::IsCharUnlocked(const std::string& name) const {
  return Contains(unlockChar, name) || Contains(buyChar, name);
}

// A name already in buyChar changes nothing, so its badge does not come back. With saveFlag false
// the lists change, but the save, the count and the achievement check are left out, and the caller
// has to see to them.
void WordSearchController::AddBuyChar(const std::string& name, bool saveFlag) {
  if (Contains(buyChar, name)) return;
  SaveBatch batch(*this);
  buyChar.push_back(name);
  badgeChar.push_back(name);
  if (!saveFlag) return;
  SaveProgress();
  PlayCount(PlayCountType::UnlockingChar, "UnlockingChar", static_cast<int>(buyChar.size()), true);
  CheckAchievement(AchievementType::UnlockingChar);
}

bool WordSearchController::GetBadgeChar(const std::string& name) const { return Contains(badgeChar, name); }

// Selects by place in the list that charType names. The selection is a pointer into that vector,
// so the vector must not be resized while it is held.
void WordSearchController::SetSelectedChar(int charIndex, int charType) {
  selectedCharType = charType;
  const std::vector<CharInfo>* list = nullptr;
  if (charType == static_cast<int>(CharInfo::CharType::Normal)) list = &charInfos;
  if (charType == static_cast<int>(CharInfo::CharType::Daily)) list = &dailyCharInfos;
  if (list && charIndex >= 0 && charIndex < static_cast<int>(list->size()))
    selectedChar = &(*list)[static_cast<size_t>(charIndex)];
  if (!selectedChar) return;
  // Choosing an avatar takes away the badge that AddBuyChar gave it. No save is requested by this
  // method itself.
  std::erase(badgeChar, selectedChar->charName);
  PlayCount(PlayCountType::Char, selectedChar->charName, 1, false);
}

// Finds the place of the name and hands over to the overload above. An unknown type or name leaves
// the selection and its type as they were.
void WordSearchController::SetSelectedChar(const std::string& charName, int charType) {
  const std::vector<CharInfo>* list = nullptr;
  if (charType == static_cast<int>(CharInfo::CharType::Normal)) list = &charInfos;
  if (charType == static_cast<int>(CharInfo::CharType::Daily)) list = &dailyCharInfos;
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].charName == charName) SetSelectedChar(static_cast<int>(i), charType);
}

// Unlocks a random avatar that is still locked and not special, and pays out its hints. Returns
// nullptr when none is left; otherwise the pointer leads into charInfos, which keeps ownership.
const WordSearchController::CharInfo* WordSearchController::GetRandomLockChar() {
  std::vector<const CharInfo*> candidates;
  for (const auto& c : charInfos)
    if (!IsCharUnlocked(c.charName) && !c.charSpecial) candidates.push_back(&c);
  if (candidates.empty()) return nullptr;
  // The upper bound must be exclusive for this index to be valid: with 3 candidates the draw may
  // give 0, 1 or 2. The empty case has already returned.
  const CharInfo* chosen = candidates[static_cast<size_t>(RandomRange(0, static_cast<int>(candidates.size())))];
  SaveBatch batch(*this);  // the avatar and its hints in one save
  AddBuyChar(chosen->charName, true);
  AddHints(chosen->charHints);
  return chosen;
}

// Unlike the draw above, this one does not look at charSpecial and gives no hints. Both kinds
// share buyChar, so a daily avatar with the name of a bought normal one counts as unlocked.
const WordSearchController::CharInfo* WordSearchController::GetRandomLockDailyChar() {
  std::vector<const CharInfo*> candidates;
  for (const auto& c : dailyCharInfos)
    if (!IsCharUnlocked(c.charName)) candidates.push_back(&c);
  if (candidates.empty()) return nullptr;
  const CharInfo* chosen = candidates[static_cast<size_t>(RandomRange(0, static_cast<int>(candidates.size())))];
  AddBuyChar(chosen->charName, true);
  return chosen;
}

bool WordSearchController::GetUnLockCategory(const std::string& name) const {
  return Contains(unlockCategory, name) || Contains(buyCategory, name);
}

void WordSearchController::AddBuyCategory(const std::string& name, bool saveFlag) {
  if (Contains(buyCategory, name)) return;
  SaveBatch batch(*this);
  buyCategory.push_back(name);
  badgeCategory.push_back(name);
  if (!saveFlag) return;
  SaveProgress();
  PlayCount(PlayCountType::UnlockingCategory, "UnlockingCategory", static_cast<int>(buyCategory.size()), true);
  CheckAchievement(AchievementType::UnlockingCategory);
}

bool WordSearchController::GetBadgeCategory(const std::string& name) const { return Contains(badgeCategory, name); }

// The player's own lists are never drawn, because RebuildOwnCategories puts their names in
// unlockCategory. The returned pointer leads into categoryInfos and must not be kept across a
// rebuild of that list.
const WordSearchController::CategoryInfo* WordSearchController::GetRandomLockCategory() {
  std::vector<const CategoryInfo*> candidates;
  for (const auto& c : categoryInfos)
    if (!GetUnLockCategory(c.categoryName)) candidates.push_back(&c);
  if (candidates.empty()) return nullptr;
  const CategoryInfo* chosen = candidates[static_cast<size_t>(RandomRange(0, static_cast<int>(candidates.size())))];
  AddBuyCategory(chosen->categoryName, true);
  return chosen;
}
