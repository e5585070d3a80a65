#pragma once
// The menu screens' authored settings, read from content/menus.json (documented in
// content/menus.README.md): the social page, the share message and the pause of the
// daily screen. A missing file or field keeps the default.
#include <string>
#include <string_view>
#include <vector>

struct MenuSettings {
  static constexpr const char* FileName = "menus.json";

  // The game's page on the social network (only http:// and https:// open).
  std::string socialUrl = "https://www.example.com/wordsearch";
  // A short invitation followed by the two app-store links.
  std::string shareMessage =
      "Come and find the hidden words with me!\n"
      "Android: https://play.google.com/store/apps/details?id=com.example.wordsearch\n"
      "iOS: https://apps.apple.com/app/id0000000000";
  // Seconds the daily screen waits before the game when a daily reward is waiting.
  float waitNextUI = 1.0f;
};

struct MenuSettingsLoad {
  MenuSettings settings;
  std::vector<std::string> faults;  // "<file>: <field>: <reason>"
  std::vector<std::string> missing;  // fields left out, in the same form: their defaults serve
  bool ok() const { return faults.empty(); }
};

// A missing file is no fault (the defaults serve); every fault is also logged.
MenuSettingsLoad LoadMenuSettings(const std::string& path);
MenuSettingsLoad ParseMenuSettings(std::string_view jsonText, const std::string& fileName);
