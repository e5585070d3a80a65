/*
 * Turns the game screen's settings file into a struct of values plus lists of faults and omitted
 * fields. Loading separates a file that is absent, one that cannot be read and one that has text,
 * and only the last is parsed.
 */
#include "screens/GameScreenSettings.h"

#include <filesystem>

#include "platform/SettingsReader.h"

namespace {

const char* const kGameScreenSettingsTag = "[GameScreenSettings]";

}  // namespace

GameScreenSettingsLoad ParseGameScreenSettings(std::string_view jsonText, const std::string& fileName) {
  GameScreenSettingsLoad out;
  // The reader writes straight into the two lists of out, so whatever it has recorded is returned
  // even on the early exit, where the settings keep their defaults.
  SettingsReader r(fileName, out.faults, kGameScreenSettingsTag, &out.missing);
  if (!r.Parse(jsonText)) return out;
  GameScreenSettings& s = out.settings;
  // An empty parameter or clip name is allowed: that reaction or loop is then left out.
  r.Fields({{"TimeDelaySoundFX", r.Text(s.TimeDelaySoundFX)},
            {"HintsSoundFX", r.Text(s.HintsSoundFX)},
            {"strTriggerEnter", r.Text(s.strTriggerEnter)},
            {"strTriggerExit", r.Text(s.strTriggerExit)},
            {"strTriggerIdle", r.Text(s.strTriggerIdle)},
            {"strTriggerMistake", r.Text(s.strTriggerMistake)},
            {"strTriggerClear", r.Text(s.strTriggerClear)},
            {"TimeDelay", r.Seconds(s.TimeDelay, 0, 3600)},
            {"AdRewardHints", r.Whole(s.AdRewardHints, 1, 1000)},
            {"talkSeconds", r.Seconds(s.talkSeconds, 0, 60)},
            {"hintsInEveryMode", r.Flag(s.hintsInEveryMode)}});
  return out;
}

GameScreenSettingsLoad LoadGameScreenSettings(const std::string& path) {
  std::error_code ec;
  // With an error code exists does not throw but returns false, so a path that cannot be examined
  // also yields defaults and no faults.
  if (!std::filesystem::exists(path, ec)) return {};
  const std::string name = std::filesystem::path(path).filename().string();
  std::string text;
  if (!SettingsReader::ReadFile(path, text)) {
    GameScreenSettingsLoad out;
    // A temporary reader records the fault in the same form as field faults, with "(file)"
    // standing in the field's place.
    SettingsReader(name, out.faults, kGameScreenSettingsTag).Fault("(file)", "cannot be read");
    return out;
  }
  return ParseGameScreenSettings(text, name);
}
