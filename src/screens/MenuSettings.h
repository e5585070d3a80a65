#pragma once
// The menu screens' authored settings, read from content/menus.json (documented in
// content/menus.README.md): the social page, the share message and the pause of the
// daily screen. A missing file or field keeps the default.
#include <string>
#include <string_view>
#include <vector>

#include "platform/BuildDefine.h"

struct MenuSettings {
  static constexpr const char* FileName = "menus.json";

  // The "Like us" page and the link the share text ends with (only http:// and https://
  // open); empty: the game's own page.
  std::string socialUrl;
  std::string shareUrl;
  // The game's own page: the build's (-DWORDSEARCH_GAME_PAGE). While that is the reserved
  // placeholder, the game has no page to send a player to: "Like us" is hidden and the
  // share text goes without a link.
  std::string gamePage = BuildDefine::GamePage;
  // A short invitation; the share text adds the link. The shipped English invitation is
  // shown in the player's language (message "share.invite"); any other is shown as written.
  std::string shareMessage = "Come and find the hidden words with me!";
  // Empty when there is no page to lead to.
  std::string SocialLink() const;
  std::string ShareLink() const;
  std::string ShareMessage() const;
  std::string ShareText() const;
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
// A host kept for examples and tests (example.com, .invalid, .test, ...), never a real page.
bool IsPlaceholderAddress(std::string_view address);
