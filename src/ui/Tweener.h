#pragma once
// Value tweens of nodes: position, scale, rotation, colour, opacity and scroll position.
// Durations and delays are in milliseconds. Each tween starts from the value the property
// has when its delay ends. A new tween of a property replaces (kills, without its finish
// callback) a running tween of the same property on the same node. Tweens of destroyed
// nodes are dropped without their callback.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/Color.h"
#include "ui/Ease.h"
#include "ui/Geometry.h"
#include "ui/NodeHandle.h"

namespace ui {

class Node;
using TweenId = uint64_t;

// The properties a tween can drive. Axis forms touch one axis only; they replace and are
// replaced by tweens of the same property that cover their axis.
enum class TweenProperty {
  Position, PositionX, PositionY,  // anchored position
  Scale, ScaleX, ScaleY,
  Rotation,
  Color,    // the Image colour, else the Text colour
  Opacity,  // the canvas group's alpha, else the alpha of the Image or Text colour
  Scroll, ScrollX, ScrollY,  // the scroll view's normalized position
};

struct TweenOptions {
  Ease ease = Ease::OutQuad;
  float delayMs = 0;
  // Extra runs after the first; -1 repeats for ever.
  int loops = 0;
  // Every other run goes backwards.
  bool yoyo = false;
  // Called once when the tween ends by itself (or by Complete), never when it is killed.
  std::function<void()> onComplete{};
  // Decoration only (a breathing button, a turning sparkle): held where it is while the
  // ambient motion is held (the player idle, the app in the background), so a still
  // screen is still and costs no drawing.
  bool ambient = false;
};

class Tweener {
 public:
  TweenId Move(Node& n, Vec2 to, float durationMs, TweenOptions o = {});
  TweenId MoveX(Node& n, float to, float durationMs, TweenOptions o = {});
  TweenId MoveY(Node& n, float to, float durationMs, TweenOptions o = {});
  TweenId ScaleTo(Node& n, Vec2 to, float durationMs, TweenOptions o = {});
  TweenId ScaleTo(Node& n, float to, float durationMs, TweenOptions o = {}) { return ScaleTo(n, Vec2{to, to}, durationMs, std::move(o)); }
  TweenId ScaleX(Node& n, float to, float durationMs, TweenOptions o = {});
  TweenId ScaleY(Node& n, float to, float durationMs, TweenOptions o = {});
  TweenId RotateTo(Node& n, float degrees, float durationMs, TweenOptions o = {});
  TweenId ColorTo(Node& n, const Color& to, float durationMs, TweenOptions o = {});
  TweenId FadeTo(Node& n, float alpha, float durationMs, TweenOptions o = {});
  TweenId ScrollTo(Node& n, Vec2 normalized, float durationMs, TweenOptions o = {});
  TweenId ScrollXTo(Node& n, float x, float durationMs, TweenOptions o = {});
  TweenId ScrollYTo(Node& n, float y, float durationMs, TweenOptions o = {});
  // Any property by name; `to` holds up to four values (x, y / r, g, b, a / a single value).
  TweenId Start(Node& n, TweenProperty p, const float to[4], float durationMs, TweenOptions o);

  // Kills without the finish callback.
  bool Kill(TweenId id);
  // Ends every scroll tween, as a key the player presses does: a list's own scroll yields.
  size_t KillScrolls();
  size_t Kill(const Node& n, TweenProperty p);
  size_t KillAll(const Node& n);
  // Jumps to the end value and calls the finish callback.
  bool Complete(TweenId id);
  // Completes every running tween of the node that drives the property.
  size_t Complete(const Node& n, TweenProperty p);
  bool IsRunning(TweenId id) const;
  bool IsTweening(const Node& n, TweenProperty p) const;
  size_t Count() const;

  void Update(float dtSeconds);
  // Holds (true) or resumes the ambient tweens.
  void HoldAmbient(bool hold) { ambientHeld_ = hold; }
  bool AmbientHeld() const { return ambientHeld_; }
  // Reduced motion (a player's comfort setting): tweens of place, size and turn started
  // from now on end at once, and the ambient and endless ones do not start; fades stay.
  // Turned on, the breathing and floating already running stop where they began.
  void SetReducedMotion(bool reduced);
  bool ReducedMotion() const { return reducedMotion_; }

 private:
  struct Tween {
    TweenId id = 0;
    NodeHandle node;
    TweenProperty prop = TweenProperty::Position;
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    float durationMs = 0;
    float delayMs = 0;
    float elapsedMs = 0;
    int loopsLeft = 0;
    bool yoyo = false;
    bool forward = true;
    bool started = false;
    bool live = true;
    bool ambient = false;
    unsigned playerMoves = 0;  // a scroll view's count of the player's moves at the start
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
  };
  static bool Overlaps(TweenProperty a, TweenProperty b);
  static bool IsScroll(TweenProperty p) {
    return p == TweenProperty::Scroll || p == TweenProperty::ScrollX || p == TweenProperty::ScrollY;
  }
  static bool IsMotion(TweenProperty p) { return p != TweenProperty::Color && p != TweenProperty::Opacity; }
  // Reads the property's current value; false when the node cannot take this tween.
  static bool Read(Node& n, TweenProperty p, float out[4]);
  static void Write(Node& n, TweenProperty p, const float v[4]);
  void Finish(Tween& t);
  void Compact();

  std::vector<Tween> tweens_;
  TweenId nextId_ = 1;
  bool ambientHeld_ = false;
  bool reducedMotion_ = false;
  int running_ = 0;
};

}  // namespace ui
