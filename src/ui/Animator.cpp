/*
 * Plays the clips of a state machine on a node and the nodes below it. Update() enters the default
 * state if there is none, takes at most one transition, advances the clock, raises the events
 * passed and writes the sampled values to the nodes. Enter() resolves each track's path once, and
 * Sample() then pairs nodes with tracks by index. serial_ grows with every state or controller
 * change, which lets the event loop notice a listener that switched state.
 */
#include "ui/Animator.h"

#include <atomic>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"

namespace ui {

Animator::Animator() { WantHooks(kUpdate); }

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
  SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  params_.clear();
  // The state belongs to the old controller and must go with it. The next Update() enters the new
  // default state.
  state_ = nullptr;
  targets_.clear();
  basePositions_.clear();
  ++serial_;
  if (!controller_) return;
  // The first of several parameters with one name wins, and a trigger starts unset whatever its
  // default.
  for (const auto& p : controller_->parameters)
    if (!FindParam(p.name)) params_.push_back({p.name, p.isTrigger, p.isTrigger ? false : p.defaultValue});
  // Parameters named only in conditions are created too, so that SetBool() and SetTrigger() find
  // them.
  for (const auto& t : controller_->transitions)
    for (const auto& c : t.conditions)
      if (!FindParam(c.parameter)) params_.push_back({c.parameter, c.kind == AnimatorCondition::Kind::Trigger, false});
}

Animator::Param* Animator::FindParam(std::string_view name) {
  for (auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
  for (const auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

bool Animator::HasParameter(std::string_view name) const { return FindParam(name) != nullptr; }

void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = FindParam(name)) p->value = value;
  else Log::Warning("[Animator] No parameter named {}", name);
}

bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->value;
}

// A trigger is a flag that stays set until a transition naming it is taken or ResetTrigger()
// clears it.
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }

void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

std::string_view Animator::CurrentState() const { return state_ ? std::string_view(state_->name) : std::string_view(); }

// Can exceed 1, because the clock is not wrapped or capped: 3 s into a 2 s clip gives 1.5. A state
// with no clip or an empty one counts as finished, so an exit time of 1 is met at once.
float Animator::NormalizedTime() const {
  if (!state_ || !state_->clip) return state_ ? 1.0f : 0.0f;
  const float len = state_->clip->Length();
  return len > 0 ? time_ / len : 1.0f;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
  if (!s) {
    Log::Warning("[Animator] No state named {}", state);
    return false;
  }
  const float len = s->clip ? s->clip->Length() : 0;
  Enter(s, std::max(0.0f, normalizedTime) * len);
  // Shows the new pose at once instead of at the next Update().
  Sample();
  return true;
}

void Animator::Enter(const AnimatorState* state, float time) {
  state_ = state;
  time_ = time;
  // Events fire only when later than the cursor, so -1 lets one at 0 s fire. A start at 1 s skips
  // those up to and including 1 s.
  eventCursor_ = time > 0 ? time : -1;
  ++serial_;
  targets_.clear();
  basePositions_.clear();
  if (!state || !state->clip) return;
  Node& self = GetNode();
  for (const auto& tr : state->clip->tracks) {
    Node* n = tr.path.empty() ? &self : self.FindPath(tr.path);
    if (!n) Log::Warning("[Animator] Clip {} animates a missing node: {}", state->clip->name, tr.path);
    // A missing node still takes a slot, since targets_ and basePositions_ must line up with the
    // clip's tracks.
    targets_.push_back(n ? n->Handle() : NodeHandle{});
    basePositions_.push_back(n ? n->AnchoredPosition() : Vec2{});
  }
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const Param* p = FindParam(c.parameter);
    const bool v = p && p->value;
    // A parameter that does not exist counts as false.
    if (c.kind == AnimatorCondition::Kind::IsFalse ? v : !v) return false;
  }
  return true;
}

bool Animator::TakeTransition() {
  // Any-state transitions first, then those of the current state; the first that holds wins.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : controller_->transitions) {
      const bool any = t.from.empty();
      if (pass == 0 ? !any : (any || t.from != state_->name)) continue;
      if (any && !t.canTransitionToSelf && t.to == state_->name) continue;
      // With neither a condition nor an exit time, nothing would hold the transition back, so it
      // is ignored.
      if (t.conditions.empty() && !t.exitTime) continue;
      if (t.exitTime && (any || NormalizedTime() < *t.exitTime)) continue;
      if (!ConditionsHold(t)) continue;
      const AnimatorState* to = controller_->FindState(t.to);
      // Checked before the triggers are reset, so a transition to an unknown state does not use
      // them up.
      if (!to) continue;
      for (const auto& c : t.conditions)
        if (Param* p = FindParam(c.parameter); p && p->isTrigger) p->value = false;
      Enter(to, 0);
      return true;
    }
  }
  return false;
}

namespace {
// One flag shared by all animators.
std::atomic<bool> g_ambientHeld{false};
}  // namespace

void Animator::HoldAmbient(bool hold) { g_ambientHeld = hold; }
bool Animator::AmbientHeld() { return g_ambientHeld; }

void Animator::Update(float dt) {
  if (!controller_) return;
  if (!state_) {
    const AnimatorState* def = controller_->DefaultState();
    if (!def) return;
    Enter(def, 0);
  }
  // Runs before the ambient check below, so a held state can still be left.
  TakeTransition();
  const float rate = speed * state_->speed;
  if (g_ambientHeld && state_->clip && state_->clip->ambient) return;  // pose and events held
  if (rate > 0 && dt > 0) time_ += dt * rate;
  FireEvents(time_);
  // A listener may have replaced the controller during FireEvents(), which leaves no state to
  // sample.
  if (state_) Sample();
}

void Animator::FireEvents(float upTo) {
  if (!state_ || !state_->clip) return;
  const AnimationClip& clip = *state_->clip;
  const float len = clip.Length();
  const bool loop = clip.loop && len > 0;
  // Without looping, events beyond the clip's length are not raised.
  if (!loop) upTo = std::min(upTo, len);
  if (upTo <= eventCursor_) return;
  const float from = eventCursor_;
  // Moved before any listener runs, so that a cursor set by a Play() inside a listener is not
  // overwritten.
  eventCursor_ = upTo;
  if (clip.events.empty()) return;
  const uint64_t serial = serial_;
  // Every run of a looping clip raises its events again.
  const int firstRun = loop ? std::max(0, static_cast<int>(std::floor(from / len))) : 0;
  // For a 2 s loop going from 1.5 to 4.5, runs 0 to 2 are checked: an event at 0.5 is skipped in
  // run 0 and fires at 2.5 and 4.5.
  const int lastRun = loop ? static_cast<int>(std::floor(upTo / len)) : 0;
  for (int run = firstRun; run <= lastRun; ++run) {
    for (const auto& e : clip.events) {
      const float at = static_cast<float>(run) * (loop ? len : 0) + e.time;
      if (at <= from || at > upTo) continue;
      OnClipEvent.Invoke(e.name);
      // A listener that changed the state ends this clip's events.
      if (serial_ != serial) return;
    }
  }
}

void Animator::Sample() {
  if (!state_ || !state_->clip) return;
  const AnimationClip& clip = *state_->clip;
  const float len = clip.Length();
  float t = time_;
  // A 2 s loop at 5 s shows the pose at 1 s; a clip that does not loop holds its end pose.
  if (clip.loop && len > 0) t = std::fmod(time_, len);
  else t = std::min(time_, len);
  const size_t n = std::min(targets_.size(), clip.tracks.size());
  for (size_t i = 0; i < n; ++i) {
    Node* node = targets_[i].Get();
    const AnimationTrack& tr = clip.tracks[i];
    if (!node || tr.keys.empty()) continue;
    float v[4] = {0, 0, 0, 1};
    tr.Sample(t, v);
    switch (tr.property) {
      case AnimProperty::Position: {
        const Vec2 p{v[0], v[1]};
        node->SetAnchoredPosition(tr.relative ? basePositions_[i] + p : p);
        break;
      }
      case AnimProperty::Scale:
        node->SetScale({v[0], v[1]});
        break;
      case AnimProperty::Rotation:
        node->SetRotation(v[0]);
        break;
      case AnimProperty::Opacity:
        if (CanvasGroup* g = node->Get<CanvasGroup>()) g->alpha = v[0];
        else if (Image* img = node->Get<Image>()) img->color.a = v[0];
        else if (Text* txt = node->Get<Text>()) txt->color.a = v[0];
        break;
      case AnimProperty::Color: {
        const Color c{v[0], v[1], v[2], v[3]};
        if (Image* img = node->Get<Image>()) img->color = c;
        else if (Text* txt = node->Get<Text>()) txt->color = c;
        break;
      }
      case AnimProperty::Active:
        node->SetActive(v[0] >= 0.5f);
        break;
    }
  }
}

void Animator::OnCloned(const NodeRemap&) {
  // The copy's events must not reach the listeners of the original.
  OnClipEvent.Clear();
  // The copy animates the nodes at the same paths under itself, from the same time.
  if (state_) {
    // Enter() resets the cursor to -1 at time 0, which would raise an event at 0 s again in the
    // copy.
    const float cursor = eventCursor_;
    Enter(state_, time_);
    eventCursor_ = cursor;
  }
}

}  // namespace ui
