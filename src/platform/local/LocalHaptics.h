#pragma once
// The desktop has no vibration motor: each pattern is logged as "[Haptics] <pattern>".
#include "platform/IHaptics.h"
#include "platform/Log.h"

class LocalHaptics : public IHaptics {
 public:
  void Play(HapticPattern pattern) override { Log::Info("[Haptics] {}", HapticPatternName(pattern)); }
};
