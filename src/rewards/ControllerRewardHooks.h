#pragma once
// The controller's part of RewardHooks, bound to the given controller, which must outlive
// the hooks (the reward clocks die with the screens, before the controller); the view
// hooks stay empty for the screens to fill.
#include "rewards/RewardHooks.h"

class WordSearchController;

RewardHooks ControllerRewardHooks(WordSearchController& controller);
