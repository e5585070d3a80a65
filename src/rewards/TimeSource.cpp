/*
 * Answers within the call, with the device's local time and an empty error.
 */
#include "rewards/TimeSource.h"

#include "platform/IClock.h"

void DeviceTimeSource::RequestTime(Answer answer) { answer(clock_.NowLocal(), std::string()); }
