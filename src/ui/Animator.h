#pragma once
// Plays an AnimatorController on its node: one current state at a time, entered on
// Play or by a transition, its clip sampled every frame and its events raised through
// OnClipEvent as the clip's time passes them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Action.h"
#include "ui/AnimatorController.h"
#include "ui/Component.h"
#include "ui/Geometry.h"
#include "ui/NodeHandle.h"

namespace ui {

class Animator : public ComponentOf<Animator> {
 public:
  Animator();
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Replaces the controller: parameters back to their defaults, the default state is
  // entered on the next update.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }

  // Playback speed of every state (0 freezes the current pose).
  float speed = 1;
  // Holds every animator's ambient clips where they are (one game runs per process; the
  // game sets it each frame and clears it when it goes).
  static void HoldAmbient(bool hold);
  static bool AmbientHeld();
  // Raised with the event's name when the clip's time passes it.
  ActionOf<const std::string&> OnClipEvent;

  // Unknown parameters are reported with a warning and ignored.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // Enters the state at once at that share of its clip and applies its pose; false (with
  // a warning) when there is no such state.
  bool Play(std::string_view state, float normalizedTime = 0);
  // "" until a state was entered.
  std::string_view CurrentState() const;
  bool IsInState(std::string_view state) const { return state_ && CurrentState() == state; }
  // Time in the state over the clip's length; counts on past 1 (whole runs of a loop).
  float NormalizedTime() const;

  void Update(float dt) override;
  void OnCloned(const NodeRemap&) override;

 private:
  struct Param {
    std::string name;
    bool isTrigger = false;
    bool value = false;
  };
  Param* FindParam(std::string_view name);
  const Param* FindParam(std::string_view name) const;
  void Enter(const AnimatorState* state, float time);
  bool TakeTransition();
  bool ConditionsHold(const AnimatorTransition& t) const;
  void FireEvents(float upTo);
  void Sample();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Param> params_;
  const AnimatorState* state_ = nullptr;
  float time_ = 0;          // seconds in the state, not wrapped
  float eventCursor_ = -1;  // events up to this time were raised
  uint64_t serial_ = 0;     // bumped on every state entry
  std::vector<NodeHandle> targets_;  // one per track of the current clip
  std::vector<Vec2> basePositions_;
};

}  // namespace ui
