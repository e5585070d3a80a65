#pragma once
// Build switches: every build question is answered from DebugBuild; GamePage is the
// game's own page, set at build time.
struct BuildDefine {
#ifdef WORDSEARCH_DEBUG_BUILD
  static constexpr bool DebugBuild = true;
#else
  static constexpr bool DebugBuild = false;
#endif
  // -DWORDSEARCH_GAME_PAGE=... when the game is configured (CMakeLists.txt has the default).
  static constexpr const char* GamePage = WORDSEARCH_GAME_PAGE;
  static constexpr bool logEnabled() { return DebugBuild; }
  static constexpr bool TapjoyDebug() { return DebugBuild; }
  static constexpr bool AdMobEnableTestMode() { return DebugBuild; }
  static constexpr bool IOSPushNotifications() { return DebugBuild; }
};
