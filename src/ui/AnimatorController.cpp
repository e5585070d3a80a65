/*
 * Builds and queries the state machine description that an Animator plays. It can be assembled in
 * code, through AddState and the transition helpers, or read by FromJson, which fills a fresh
 * controller and returns it only when the whole description holds up; the first fault ends the
 * reading with nullopt. States are read before the default and the transitions, because those
 * refer to states by name and are checked against the list with FindState. The helpers store the
 * names they are given unchecked.
 */
#include "ui/AnimatorController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace ui {

namespace {
// Returns nullopt_t so that a caller can log the fault and fail in a single return statement.
std::nullopt_t ControllerFault(std::string_view where, const std::string& field, std::string_view reason) {
  Log::Error("[AnimatorController] {}: {}: {}", where, field, reason);
  return std::nullopt;
}
}  // namespace

// The reference points into the states vector, so finish with it before adding another state,
// which may move the elements.
AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
  states.push_back({std::move(name), std::move(clip), 1});
  return states.back();
}

// The returned reference lets the caller add conditions or set flags; it holds until another
// transition is added.
AnimatorTransition& AnimatorController::OnTrigger(std::string trigger, std::string to) {
  AnimatorTransition t;
  t.to = std::move(to);
  t.conditions.push_back({AnimatorCondition::Kind::Trigger, std::move(trigger)});
  transitions.push_back(std::move(t));
  return transitions.back();
}

AnimatorTransition& AnimatorController::OnBool(std::string parameter, bool value, std::string to) {
  AnimatorTransition t;
  t.to = std::move(to);
  t.conditions.push_back({value ? AnimatorCondition::Kind::IsTrue : AnimatorCondition::Kind::IsFalse, std::move(parameter)});
  transitions.push_back(std::move(t));
  return transitions.back();
}

// Carries no conditions: exitTime 1 alone holds it back until the first run ends, so a 2 second
// clip is left once its time reaches 2.
AnimatorTransition& AnimatorController::AfterEnd(std::string from, std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.exitTime = 1.0f;
  transitions.push_back(std::move(t));
  return transitions.back();
}

// The result points into states and is null when no name matches; adding a state may invalidate
// it.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// Also null when defaultState is set but names no state in the list.
const AnimatorState* AnimatorController::DefaultState() const {
  if (states.empty()) return nullptr;
  if (defaultState.empty()) return &states.front();
  return FindState(defaultState);
}

std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, std::string_view where) {
  if (!j.is_object()) return ControllerFault(where, "(controller)", "must be an object");
  AnimatorController c;
  if (j.contains("parameters")) {
    const auto& pj = j["parameters"];
    if (!pj.is_object()) return ControllerFault(where, "parameters", "must be an object");
    for (const auto& [name, v] : pj.items()) {
      // A JSON bool declares a bool parameter with that default, while the text "trigger" declares
      // a trigger that starts unset.
      if (v.is_boolean()) c.parameters.push_back({name, false, v.get<bool>()});
      else if (v.is_string() && v.get<std::string>() == "trigger") c.parameters.push_back({name, true, false});
      else return ControllerFault(where, "parameters." + name, "must be true, false or \"trigger\"");
    }
  }
  if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
    return ControllerFault(where, "states", "must be a non-empty list");
  for (size_t i = 0; i < j["states"].size(); ++i) {
    const std::string field = "states[" + std::to_string(i) + "]";
    const auto& sj = j["states"][i];
    if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string() || sj["name"].get<std::string>().empty())
      return ControllerFault(where, field + ".name", "must be a non-empty text");
    const std::string name = sj["name"].get<std::string>();
    // FindState stops at the first match, so a second state of the same name could never be
    // reached by name.
    if (c.FindState(name)) return ControllerFault(where, field + ".name", "names a state twice");
    std::shared_ptr<const AnimationClip> clip;
    if (sj.contains("clip") && !sj["clip"].is_null()) {
      // The clip parser gets the nested path, such as "where: states[2].clip", and a clip it
      // rejects fails the whole controller.
      auto parsed = AnimationClip::FromJson(sj["clip"], std::string(where) + ": " + field + ".clip");
      if (!parsed) return std::nullopt;
      if (parsed->name.empty()) parsed->name = name;
      clip = std::make_shared<const AnimationClip>(std::move(*parsed));
    }
    AnimatorState& st = c.AddState(name, clip);
    if (sj.contains("speed")) {
      if (!sj["speed"].is_number() || !std::isfinite(sj["speed"].get<double>()))
        return ControllerFault(where, field + ".speed", "must be a number");
      st.speed = sj["speed"].get<float>();
    }
  }
  if (j.contains("default")) {
    if (!j["default"].is_string() || !c.FindState(j["default"].get<std::string>()))
      return ControllerFault(where, "default", "must name a state");
    c.defaultState = j["default"].get<std::string>();
  }
  if (j.contains("transitions")) {
    const auto& tl = j["transitions"];
    if (!tl.is_array()) return ControllerFault(where, "transitions", "must be a list");
    for (size_t i = 0; i < tl.size(); ++i) {
      const std::string field = "transitions[" + std::to_string(i) + "]";
      const auto& tj = tl[i];
      if (!tj.is_object()) return ControllerFault(where, field, "must be an object");
      AnimatorTransition t;
      const std::string from = tj.contains("from") && tj["from"].is_string() ? tj["from"].get<std::string>() : "*";
      // "*" is stored as an empty from, the form that means any state.
      if (from != "*") {
        if (!c.FindState(from)) return ControllerFault(where, field + ".from", "must name a state or be \"*\"");
        t.from = from;
      }
      if (!tj.contains("to") || !tj["to"].is_string() || !c.FindState(tj["to"].get<std::string>()))
        return ControllerFault(where, field + ".to", "must name a state");
      t.to = tj["to"].get<std::string>();
      if (tj.contains("trigger")) {
        if (!tj["trigger"].is_string() || tj["trigger"].get<std::string>().empty())
          return ControllerFault(where, field + ".trigger", "must be a non-empty text");
        t.conditions.push_back({AnimatorCondition::Kind::Trigger, tj["trigger"].get<std::string>()});
      }
      if (tj.contains("when")) {
        if (!tj["when"].is_object()) return ControllerFault(where, field + ".when", "must be an object of bools");
        // Each entry becomes one more condition beside the trigger: {"open": true, "busy": false}
        // adds IsTrue on open and IsFalse on busy.
        for (const auto& [name, v] : tj["when"].items()) {
          if (!v.is_boolean()) return ControllerFault(where, field + ".when." + name, "must be true or false");
          t.conditions.push_back(
              {v.get<bool>() ? AnimatorCondition::Kind::IsTrue : AnimatorCondition::Kind::IsFalse, name});
        }
      }
      if (tj.contains("exitTime")) {
        // Normalized time is measured against one state's clip, so an any-state transition cannot
        // have an exit time.
        if (t.from.empty()) return ControllerFault(where, field + ".exitTime", "needs a \"from\" state");
        if (!tj["exitTime"].is_number() || tj["exitTime"].get<double>() < 0)
          return ControllerFault(where, field + ".exitTime", "must be a number, 0 or more");
        t.exitTime = tj["exitTime"].get<float>();
      }
      if (tj.contains("canTransitionToSelf")) {
        if (!tj["canTransitionToSelf"].is_boolean())
          return ControllerFault(where, field + ".canTransitionToSelf", "must be true or false");
        t.canTransitionToSelf = tj["canTransitionToSelf"].get<bool>();
      }
      // This tests whether exitTime is present, not its value, so an exitTime of 0 is enough on
      // its own.
      if (t.conditions.empty() && !t.exitTime)
        return ControllerFault(where, field, "needs a trigger, a \"when\" condition or an exitTime");
      c.transitions.push_back(std::move(t));
    }
  }
  return c;
}

}  // namespace ui
