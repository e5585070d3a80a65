#pragma once
// The game screen's authored values, read from content/gamescreen.json (documented in
// content/gamescreen.README.md): the clock warning, the two loop clips, the avatar's
// animation parameters, the hints a watched advertisement gives and the speech bubble.
// A missing file or field keeps the default.
#include <string>
#include <string_view>
#include <vector>

struct GameScreenSettings {
  static constexpr const char* FileName = "gamescreen.json";

  // Seconds on the clock at or below which the warning loop plays.
  float TimeDelay = 10.0f;
  std::string TimeDelaySoundFX = "Clock_Warning";
  std::string HintsSoundFX = "Hint_Loop";
  std::string strTriggerEnter = "Enter";
  std::string strTriggerExit = "Exit";
  std::string strTriggerIdle = "Idle";
  std::string strTriggerMistake = "Mistake";
  std::string strTriggerClear = "Clear";
  // Hints given for a watched hint advertisement.
  int AdRewardHints = 3;
  // Seconds the avatar's greeting stays up once the board is ready (0: until tapped);
  // the timed clock waits for it.
  float talkSeconds = 3.0f;
  // The hint button on boards that are not sequential (a hint then marks the first
  // letter of the first word not found yet).
  bool hintsInEveryMode = true;
};

struct GameScreenSettingsLoad {
  GameScreenSettings settings;
  std::vector<std::string> faults;  // "<file>: <field>: <reason>"
  std::vector<std::string> missing;  // fields left out, in the same form: their defaults serve
  bool ok() const { return faults.empty(); }
};

// A missing file is no fault (the defaults serve); every fault is also logged.
GameScreenSettingsLoad LoadGameScreenSettings(const std::string& path);
GameScreenSettingsLoad ParseGameScreenSettings(std::string_view jsonText, const std::string& fileName);
