/*
 * Turns a day and its reward into texts, and the tile's state into picture flags and one animation
 * trigger. Initialise needs the reward set beforehand, as DailyRewardStrip::Start does; Refresh
 * follows each change of state.
 */
#include "rewards/DailyRewardTile.h"

#include <fmt/format.h>

#include "platform/Log.h"

namespace {

// The authored formats use positional fields ("{0}", "{1}"); a broken one shows the
// values plainly instead of throwing out of the view.
std::string FormatAuthored(const std::string& format, const std::string& a, const std::string& b = {}) {
  try {
    return fmt::format(fmt::runtime(format), a, b);
  } catch (const fmt::format_error& e) {
    Log::Warning("[DailyRewardTile] Format \"{}\" cannot be used: {}", format, e.what());
    // A format that asks for "{2}" throws, as there are two values, and the text becomes both
    // joined by a space.
    return b.empty() ? a : a + " " + b;
  }
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. An empty search text would match forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

void DailyRewardTile::Initialise() {
  textDay = FormatAuthored(dayFormat, std::to_string(day));
  // Without a reward only the day text changes.
  if (!reward) return;
  if (hasImageReward && !reward->picture.empty()) imageRewardPicture = reward->picture;
  textReward = ReplaceAll(FormatAuthored(rewardFormat, reward->unit, std::to_string(reward->amount)), "<br>", "\r\n");
  textRewardCount = std::to_string(reward->amount);
  textRewardName = reward->unit;
}

void DailyRewardTile::Refresh() {
  if (!hasClaimButton) return;
  const bool claimed = state == RewardDayState::Claimed;
  if (hasImageReward) imageRewardShown = !claimed;
  if (hasImageClaimed) imageClaimedShown = claimed;
  switch (state) {
    case RewardDayState::Claimed: Play(strTriggerClaimed); break;
    case RewardDayState::Unavailable: Play(strTriggerUnAvailable); break;
    case RewardDayState::Available: Play(strTriggerAvailable); break;
  }
}

void DailyRewardTile::OnClickButton() { Play(strTriggerClickUP); }

void DailyRewardTile::Play(const std::string& trigger) const {
  // Calling an empty std::function would throw, so an unbound tile stays silent.
  if (!trigger.empty() && playTrigger) playTrigger(trigger);
}
