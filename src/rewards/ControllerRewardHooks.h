#pragma once
// The controller's part of RewardHooks, bound to WordSearchController::Instance() at
// call time; the view hooks stay empty for the screens to fill.
#include "rewards/RewardHooks.h"

RewardHooks ControllerRewardHooks();
