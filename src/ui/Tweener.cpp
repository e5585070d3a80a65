/*
 * Drives numeric properties of nodes over time. The typed starters pack their target into four
 * floats and go through Start, which checks that the node has the property, kills overlapping
 * tweens and appends an entry. Update then advances the entries, reads the start value once the
 * delay is over, and writes the eased mix. Ending a tween clears its live flag, and Compact erases
 * dead entries only when no Update is on the stack, so finish callbacks may start, kill or
 * complete tweens from inside Update.
 */
#include "ui/Tweener.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

namespace ui {

namespace {
// Property family and the axes it covers (bit 0 = x, bit 1 = y; 3 = whole value).
struct Footprint {
  int family;
  int axes;
};

// Two properties clash when their families match and their axis bits meet: Position (3) against
// PositionX (1) gives 1, a clash, while PositionX (1) against PositionY (2) gives 0, so those two
// can run side by side.
Footprint FootprintOf(TweenProperty p) {
  switch (p) {
    case TweenProperty::Position: return {0, 3};
    case TweenProperty::PositionX: return {0, 1};
    case TweenProperty::PositionY: return {0, 2};
    case TweenProperty::Scale: return {1, 3};
    case TweenProperty::ScaleX: return {1, 1};
    case TweenProperty::ScaleY: return {1, 2};
    case TweenProperty::Rotation: return {2, 3};
    case TweenProperty::Color: return {3, 3};
    case TweenProperty::Opacity: return {4, 3};
    case TweenProperty::Scroll: return {5, 3};
    case TweenProperty::ScrollX: return {5, 1};
    case TweenProperty::ScrollY: return {5, 2};
  }
  return {-1, 0};
}

// Turns NaN, infinities and negatives into 0, so time never runs backwards or spoils the elapsed
// sum.
float Finite(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }
}  // namespace

bool Tweener::Overlaps(TweenProperty a, TweenProperty b) {
  const Footprint fa = FootprintOf(a), fb = FootprintOf(b);
  return fa.family == fb.family && (fa.axes & fb.axes) != 0;
}

// Fills only the components the property uses. The order in which Image, Text and CanvasGroup are
// looked up has to match Write, or a tween would start from one component's value and change
// another's.
bool Tweener::Read(Node& n, TweenProperty p, float out[4]) {
  switch (p) {
    case TweenProperty::Position:
      out[0] = n.AnchoredPosition().x;
      out[1] = n.AnchoredPosition().y;
      return true;
    case TweenProperty::PositionX:
      out[0] = n.AnchoredPosition().x;
      return true;
    case TweenProperty::PositionY:
      out[0] = n.AnchoredPosition().y;
      return true;
    case TweenProperty::Scale:
      out[0] = n.Scale().x;
      out[1] = n.Scale().y;
      return true;
    case TweenProperty::ScaleX:
      out[0] = n.Scale().x;
      return true;
    case TweenProperty::ScaleY:
      out[0] = n.Scale().y;
      return true;
    case TweenProperty::Rotation:
      out[0] = n.Rotation();
      return true;
    case TweenProperty::Color: {
      const Color* c = nullptr;
      if (const Image* img = n.Get<Image>()) c = &img->color;
      else if (const Text* txt = n.Get<Text>()) c = &txt->color;
      if (!c) return false;
      out[0] = c->r, out[1] = c->g, out[2] = c->b, out[3] = c->a;
      return true;
    }
    case TweenProperty::Opacity:
      if (const CanvasGroup* g = n.Get<CanvasGroup>()) out[0] = g->alpha;
      else if (const Image* img = n.Get<Image>()) out[0] = img->color.a;
      else if (const Text* txt = n.Get<Text>()) out[0] = txt->color.a;
      else return false;
      return true;
    case TweenProperty::Scroll:
    case TweenProperty::ScrollX:
    case TweenProperty::ScrollY: {
      const ScrollView* sv = n.Get<ScrollView>();
      if (!sv) return false;
      const Vec2 v = sv->NormalizedPosition();
      if (p == TweenProperty::Scroll) out[0] = v.x, out[1] = v.y;
      else out[0] = p == TweenProperty::ScrollX ? v.x : v.y;
      return true;
    }
  }
  return false;
}

void Tweener::Write(Node& n, TweenProperty p, const float v[4]) {
  switch (p) {
    case TweenProperty::Position:
      n.SetAnchoredPosition({v[0], v[1]});
      break;
    case TweenProperty::PositionX:
      n.SetAnchoredX(v[0]);
      break;
    case TweenProperty::PositionY:
      n.SetAnchoredY(v[0]);
      break;
    case TweenProperty::Scale:
      n.SetScale({v[0], v[1]});
      break;
    // The other axis is taken from the node at each write, so ScaleX and ScaleY tweens running
    // together do not undo each other.
    case TweenProperty::ScaleX:
      n.SetScale({v[0], n.Scale().y});
      break;
    case TweenProperty::ScaleY:
      n.SetScale({n.Scale().x, v[0]});
      break;
    case TweenProperty::Rotation:
      n.SetRotation(v[0]);
      break;
    case TweenProperty::Color:
      if (Image* img = n.Get<Image>()) img->color = {v[0], v[1], v[2], v[3]};
      else if (Text* txt = n.Get<Text>()) txt->color = {v[0], v[1], v[2], v[3]};
      break;
    case TweenProperty::Opacity:
      if (CanvasGroup* g = n.Get<CanvasGroup>()) g->alpha = v[0];
      else if (Image* img = n.Get<Image>()) img->color.a = v[0];
      else if (Text* txt = n.Get<Text>()) txt->color.a = v[0];
      break;
    case TweenProperty::Scroll:
      if (ScrollView* sv = n.Get<ScrollView>()) sv->SetNormalizedPosition({v[0], v[1]});
      break;
    case TweenProperty::ScrollX:
      if (ScrollView* sv = n.Get<ScrollView>()) sv->SetHorizontalNormalizedPosition(v[0]);
      break;
    case TweenProperty::ScrollY:
      if (ScrollView* sv = n.Get<ScrollView>()) sv->SetVerticalNormalizedPosition(v[0]);
      break;
  }
}

TweenId Tweener::Start(Node& n, TweenProperty p, const float to[4], float durationMs, TweenOptions o) {
  // The value is only a test here and is thrown away: Update reads the real start value when the
  // delay ends. Testing before Kill leaves running tweens alone when this one cannot start.
  float probe[4];
  if (!Read(n, p, probe)) {
    Log::Warning("[Tweener] Nothing to tween on {} for property {}", n.Name(), static_cast<int>(p));
    return 0;
  }
  // Comes before the reduced-motion exit, so a refused ambient tween still stops the one it would
  // have replaced.
  Kill(n, p);
  if (reducedMotion_ && IsMotion(p)) {
    // Nothing breathes, floats or turns; what moves somewhere gets there at once.
    if (o.ambient || o.loops < 0) return 0;
    // The jump happens in the Update where the delay ends, not inside Start, so the caller has the
    // id before the finish callback runs.
    durationMs = 0;
    o.loops = 0;
  }
  Tween t;
  // Ids count up from 1, so the 0 returned for a refused start matches no tween.
  t.id = nextId_++;
  t.node = n.Handle();
  t.prop = p;
  std::copy(to, to + 4, t.to);
  t.durationMs = Finite(durationMs);
  t.delayMs = Finite(o.delayMs);
  t.loopsLeft = o.loops < 0 ? -1 : o.loops;
  t.yoyo = o.yoyo;
  t.ease = o.ease;
  t.ambient = o.ambient;
  t.onComplete = std::move(o.onComplete);
  // Counted at Start rather than when the delay ends, so a player's move during the delay also
  // cancels the scroll.
  if (const ScrollView* sv = IsScroll(p) ? n.Get<ScrollView>() : nullptr) t.playerMoves = sv->PlayerMoves();
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

TweenId Tweener::Move(Node& n, Vec2 to, float ms, TweenOptions o) {
  const float v[4] = {to.x, to.y, 0, 0};
  return Start(n, TweenProperty::Position, v, ms, std::move(o));
}
TweenId Tweener::MoveX(Node& n, float to, float ms, TweenOptions o) {
  const float v[4] = {to, 0, 0, 0};
  return Start(n, TweenProperty::PositionX, v, ms, std::move(o));
}
// The y target goes in v[0], because Read and Write keep the value of every single-axis form
// there.
TweenId Tweener::MoveY(Node& n, float to, float ms, TweenOptions o) {
  const float v[4] = {to, 0, 0, 0};
  return Start(n, TweenProperty::PositionY, v, ms, std::move(o));
}
TweenId Tweener::ScaleTo(Node& n, Vec2 to, float ms, TweenOptions o) {
  const float v[4] = {to.x, to.y, 0, 0};
  return Start(n, TweenProperty::Scale, v, ms, std::move(o));
}
TweenId Tweener::ScaleX(Node& n, float to, float ms, TweenOptions o) {
  const float v[4] = {to, 0, 0, 0};
  return Start(n, TweenProperty::ScaleX, v, ms, std::move(o));
}
TweenId Tweener::ScaleY(Node& n, float to, float ms, TweenOptions o) {
  const float v[4] = {to, 0, 0, 0};
  return Start(n, TweenProperty::ScaleY, v, ms, std::move(o));
}
TweenId Tweener::RotateTo(Node& n, float degrees, float ms, TweenOptions o) {
  const float v[4] = {degrees, 0, 0, 0};
  return Start(n, TweenProperty::Rotation, v, ms, std::move(o));
}
TweenId Tweener::ColorTo(Node& n, const Color& to, float ms, TweenOptions o) {
  const float v[4] = {to.r, to.g, to.b, to.a};
  return Start(n, TweenProperty::Color, v, ms, std::move(o));
}
TweenId Tweener::FadeTo(Node& n, float alpha, float ms, TweenOptions o) {
  const float v[4] = {alpha, 0, 0, 0};
  return Start(n, TweenProperty::Opacity, v, ms, std::move(o));
}
TweenId Tweener::ScrollTo(Node& n, Vec2 to, float ms, TweenOptions o) {
  const float v[4] = {to.x, to.y, 0, 0};
  return Start(n, TweenProperty::Scroll, v, ms, std::move(o));
}
TweenId Tweener::ScrollXTo(Node& n, float x, float ms, TweenOptions o) {
  const float v[4] = {x, 0, 0, 0};
  return Start(n, TweenProperty::ScrollX, v, ms, std::move(o));
}
TweenId Tweener::ScrollYTo(Node& n, float y, float ms, TweenOptions o) {
  const float v[4] = {y, 0, 0, 0};
  return Start(n, TweenProperty::ScrollY, v, ms, std::move(o));
}

void Tweener::SetReducedMotion(bool reduced) {
  if (reduced == reducedMotion_) return;
  reducedMotion_ = reduced;
  if (!reduced) return;
  bool killed = false;
  for (Tween& t : tweens_) {
    if (!t.live || !IsMotion(t.prop) || !(t.ambient || t.loopsLeft < 0)) continue;
    // Until the delay ends, from still holds zeros, so an unstarted tween must not be written
    // back.
    if (Node* n = t.node.Get(); n && t.started) Write(*n, t.prop, t.from);
    t.live = false;
    t.onComplete = nullptr;
    killed = true;
  }
  if (killed) Compact();
}

bool Tweener::Kill(TweenId id) {
  for (Tween& t : tweens_)
    if (t.id == id && t.live) {
      t.live = false;
      t.onComplete = nullptr;
      Compact();
      return true;
    }
  return false;
}

size_t Tweener::KillScrolls() {
  size_t k = 0;
  for (Tween& t : tweens_)
    if (t.live && IsScroll(t.prop)) {
      t.live = false;
      t.onComplete = nullptr;
      ++k;
    }
  Compact();
  return k;
}

size_t Tweener::Kill(const Node& n, TweenProperty p) {
  size_t k = 0;
  for (Tween& t : tweens_)
    if (t.live && t.node.Refers(&n) && Overlaps(t.prop, p)) {
      t.live = false;
      ++k;
    }
  Compact();
  return k;
}

size_t Tweener::KillAll(const Node& n) {
  size_t k = 0;
  for (Tween& t : tweens_)
    if (t.live && t.node.Refers(&n)) {
      t.live = false;
      ++k;
    }
  Compact();
  return k;
}

// Writes the plain target even for a yoyo or endless tween, skipping any remaining delay and
// loops. If the node is gone it returns true without a write or a callback.
bool Tweener::Complete(TweenId id) {
  for (size_t i = 0; i < tweens_.size(); ++i) {
    if (tweens_[i].id != id || !tweens_[i].live) continue;
    // Cleared and moved out before the callback runs, as that may call Complete for this id again
    // or grow the vector; index i is not used after it.
    tweens_[i].live = false;
    std::function<void()> done = std::move(tweens_[i].onComplete);
    if (Node* n = tweens_[i].node.Get()) {
      Write(*n, tweens_[i].prop, tweens_[i].to);
      if (done) done();
    }
    Compact();
    return true;
  }
  return false;
}

size_t Tweener::Complete(const Node& n, TweenProperty p) {
  std::vector<TweenId> ids;
  for (const Tween& t : tweens_)
    if (t.live && t.node.Refers(&n) && Overlaps(t.prop, p)) ids.push_back(t.id);
  // By id: a finish callback may start or kill tweens.
  size_t k = 0;
  for (TweenId id : ids) k += Complete(id) ? 1 : 0;
  return k;
}

bool Tweener::IsRunning(TweenId id) const {
  for (const Tween& t : tweens_)
    if (t.id == id) return t.live && t.node;
  return false;
}

bool Tweener::IsTweening(const Node& n, TweenProperty p) const {
  for (const Tween& t : tweens_)
    if (t.live && t.node.Refers(&n) && Overlaps(t.prop, p)) return true;
  return false;
}

size_t Tweener::Count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.live && t.node; }));
}

// Erasing shifts later entries, which would break the indexes Update is walking, so it waits until
// running_ is back to 0.
void Tweener::Compact() {
  if (running_ == 0) std::erase_if(tweens_, [](const Tween& t) { return !t.live; });
}

void Tweener::Update(float dtSeconds) {
  const float dtMs = Finite(dtSeconds) * 1000.0f;
  ++running_;
  // Callbacks may start tweens (appended, first updated next frame) and so move the
  // vector: entries are reached by index after every outside call.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // A held ambient tween is skipped before any time is added, so its delay and progress resume
    // where they stopped.
    if (!tweens_[i].live || (ambientHeld_ && tweens_[i].ambient)) continue;
    Node* n = tweens_[i].node.Get();
    if (!n) {
      tweens_[i].live = false;
      continue;
    }
    // The player moved the list since its own scroll began: the player's move stands.
    if (const ScrollView* sv = IsScroll(tweens_[i].prop) ? n->Get<ScrollView>() : nullptr;
        sv && sv->PlayerMoves() != tweens_[i].playerMoves) {
      tweens_[i].live = false;
      tweens_[i].onComplete = nullptr;
      continue;
    }
    float step = dtMs;
    if (!tweens_[i].started) {
      Tween& t = tweens_[i];
      if (t.delayMs > 0) {
        // The part of the frame left after the delay goes to the first run: with 10 ms of delay
        // and a 16 ms step, delayMs becomes -6 and step becomes 6.
        t.delayMs -= step;
        if (t.delayMs > 0) continue;
        step = -t.delayMs;
        t.delayMs = 0;
      }
      t.started = true;
      if (!Read(*n, t.prop, t.from)) {
        t.live = false;
        continue;
      }
    }
    Tween& t = tweens_[i];
    t.elapsedMs += step;
    if (t.durationMs <= 0) {
      t.loopsLeft = 0;  // an instant tween cannot repeat
    } else {
      // Uses up whole runs, several in a long frame, and carries the rest over. The last run is
      // not subtracted, so its fraction can reach 1. With a 100 ms duration, one loop, yoyo and
      // 250 ms elapsed, one pass leaves 150 ms, forward false and no loops; the fraction clamps to
      // 1 and the ease is evaluated at 0, the from end.
      while (t.elapsedMs >= t.durationMs && t.loopsLeft != 0) {
        t.elapsedMs -= t.durationMs;
        if (t.yoyo) t.forward = !t.forward;
        if (t.loopsLeft > 0) --t.loopsLeft;
      }
    }
    const float frac = t.durationMs > 0 ? std::min(1.0f, t.elapsedMs / t.durationMs) : 1.0f;
    // A backward run feeds the ease a falling input, so it retraces the forward curve rather than
    // easing afresh.
    const float p = Evaluate(t.ease, t.forward ? frac : 1 - frac);
    float v[4];
    for (int k = 0; k < 4; ++k) v[k] = t.from[k] + (t.to[k] - t.from[k]) * p;
    const bool done = frac >= 1 && t.loopsLeft == 0;
    // The entry is marked dead and its callback moved out before the callback runs, since that may
    // grow the vector and leave t dangling. Writing first lets the callback see the final value.
    if (done) t.live = false;
    std::function<void()> finished = done ? std::move(t.onComplete) : nullptr;
    Write(*n, t.prop, v);
    if (finished) finished();
  }
  --running_;
  Compact();
}

}  // namespace ui
