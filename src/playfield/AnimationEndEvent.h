#pragma once
// Passes the end event of an animation on to listeners.
#include <string>

#include "ui/Action.h"
#include "ui/Component.h"

namespace ui {
class Animator;
}

class AnimationEndEvent : public ui::ComponentOf<AnimationEndEvent> {
 public:
  static constexpr const char* kEventName = "EndAnimationEvent";

  ui::Action OnComplete;

  // Called by an animation when it ends.
  void EndAnimationEvent();
  // Lets an animator's clip event of that name call EndAnimationEvent.
  void ListenTo(ui::Animator& animator, std::string eventName = kEventName);
  void OnCloned(const ui::NodeRemap&) override { OnComplete.Clear(); }
};
