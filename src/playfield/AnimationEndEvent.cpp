#include "playfield/AnimationEndEvent.h"

#include "ui/Animator.h"
#include "ui/Node.h"

void AnimationEndEvent::EndAnimationEvent() { OnComplete.Invoke(); }

void AnimationEndEvent::ListenTo(ui::Animator& animator, std::string eventName) {
  // The animator may outlive this component: look it up through the node at call time.
  ui::NodeHandle self = GetNode().Handle();
  animator.OnClipEvent.Add([self, eventName = std::move(eventName)](const std::string& name) {
    if (name != eventName) return;
    if (ui::Node* n = self.Get())
      if (auto* c = n->Get<AnimationEndEvent>()) c->EndAnimationEvent();
  });
}
