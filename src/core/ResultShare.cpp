/*
 * Builds the shared text from the controller's finished board: one translated line for a daily or
 * ordinary board, then the code and the link on lines of their own when present.
 */
#include "core/ResultShare.h"

#include "core/WordSearchController.h"
#include "platform/Texts.h"

std::string ResultShareText(const WordSearchController& c, const std::string& link) {
  const std::string time = FormatPlayTime(c.ElapsedSeconds());
  const auto& code = c.ActiveBoardCode();
  std::string text;
  if (const auto& date = c.ActiveDailyDate()) {
    // The streak is counted up to today, not to the puzzle's own date.
    const auto streak = static_cast<uint64_t>(c.Stats().Daily().CurrentStreak(c.Today()));
    text = tr::Text("share.daily",
                    {{"date", date->Key()}, {"time", time}, {"streak", tr::Plural("daily.streak.days", streak)}});
  } else {
    text = tr::Format(tr::Plural("share.board", c.FoundWords().size()), {{"time", time}});
  }
  if (code) text += "\n" + tr::Text("share.code", {{"code", *code}});
  if (!link.empty()) text += "\n" + link;
  return text;
}
