#pragma once
// Build switches: every build question is answered from DebugBuild.
struct BuildDefine {
#ifdef WORDSEARCH_DEBUG_BUILD
  static constexpr bool DebugBuild = true;
#else
  static constexpr bool DebugBuild = false;
#endif
  static constexpr bool logEnabled() { return DebugBuild; }
  static constexpr bool TapjoyDebug() { return DebugBuild; }
  static constexpr bool AdMobEnableTestMode() { return DebugBuild; }
  static constexpr bool IOSPushNotifications() { return DebugBuild; }
};
