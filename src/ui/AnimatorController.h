#pragma once
// The shared description an Animator plays: named states with their clips, parameters,
// and transitions taken on triggers, bool conditions or the end of a state's clip.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ui/AnimationClip.h"

namespace ui {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be null: the state animates nothing
  float speed = 1;
};

struct AnimatorCondition {
  enum class Kind { Trigger, IsTrue, IsFalse };
  Kind kind = Kind::Trigger;
  std::string parameter;
};

struct AnimatorTransition {
  // Empty: from any state.
  std::string from;
  std::string to;
  // All must hold; the triggers among them are used up when the transition is taken.
  std::vector<AnimatorCondition> conditions;
  // From a named state only: also requires its normalized time (1 = end of the first
  // run of its clip) to have reached this.
  std::optional<float> exitTime;
  // An any-state transition never restarts the state it leads to unless this is set.
  bool canTransitionToSelf = false;
};

struct AnimatorParameter {
  std::string name;
  bool isTrigger = false;
  bool defaultValue = false;
};

struct AnimatorController {
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  // Parameters beyond those the conditions name (which are known without this).
  std::vector<AnimatorParameter> parameters;
  // Empty: the first state.
  std::string defaultState;

  AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
  // From any state when the trigger is set.
  AnimatorTransition& OnTrigger(std::string trigger, std::string to);
  // From any state while the bool has the value.
  AnimatorTransition& OnBool(std::string parameter, bool value, std::string to);
  // From `from` when its clip has played to the end.
  AnimatorTransition& AfterEnd(std::string from, std::string to);

  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorState* DefaultState() const;

  // {"default": state, "parameters": {"name": false | true | "trigger"},
  //  "states": [{"name", "speed", "clip": {…AnimationClip…}}],
  //  "transitions": [{"from": state or "*", "to": state, "trigger": name,
  //                   "when": {"bool": value, …}, "exitTime": n, "canTransitionToSelf": b}]}
  static std::optional<AnimatorController> FromJson(const nlohmann::json& j, std::string_view where);
};

}  // namespace ui
