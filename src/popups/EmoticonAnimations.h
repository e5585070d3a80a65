#pragma once
// The avatars' reaction animations (a CharInfo's runtimeAnimatorController): one set of
// states for every avatar, tuned per avatar in speed and size.
//
// States: "Hidden" (default), "Enter" (bounce in), "Idle" (gentle breathing; after a
// while the avatar dozes off), "Mistake" (shake), "Clear" (happy jump, for a found word
// and a cleared board), "Exit" (droop and fade out). Each reaction is entered when the
// trigger "Hide" and its bool parameter are set together, the way EmoticonPopup.Show
// sets them; the bool alone also leaves "Hidden". Reactions return to "Idle" when their
// clip ends, "Exit" to "Hidden".
//
// The clips raise two events: "ChangeSpriteAnimationEvent(<index>)" (show the avatar's
// charEmoticons[index], an EmoticonInfo::IndexType) and "EndAnimationEvent" at the end
// of each reaction. Put the Animator on the avatar picture's own node: the clips move it
// only by scale, rotation and opacity about its pivot, never by position, so a reaction
// cut short by the next one cannot leave the picture displaced.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/CatalogTypes.h"
#include "ui/AnimatorController.h"

namespace emoticon {

// Parameter names, the game screen's strTrigger* values.
inline constexpr std::string_view kEnter = "Enter";
inline constexpr std::string_view kIdle = "Idle";
inline constexpr std::string_view kMistake = "Mistake";
inline constexpr std::string_view kClear = "Clear";
inline constexpr std::string_view kExit = "Exit";
inline constexpr std::string_view kHide = "Hide";

inline constexpr std::string_view kHiddenState = "Hidden";

inline constexpr std::string_view kChangeSpriteEvent = "ChangeSpriteAnimationEvent";
inline constexpr std::string_view kEndAnimationEvent = "EndAnimationEvent";

// "ChangeSpriteAnimationEvent(3)".
std::string ChangeSpriteEventName(int index);

struct ClipEvent {
  enum class Kind { ChangeSprite, End };
  Kind kind = Kind::End;
  int index = 0;  // for ChangeSprite
};
// One of the two events, or nullopt for any other name.
std::optional<ClipEvent> ParseClipEvent(std::string_view name);
// Calls changeSprite(index) or end() for an event of these clips; false for any other name.
bool Dispatch(std::string_view eventName, const std::function<void(int)>& changeSprite,
              const std::function<void()>& end);

// How lively one avatar moves.
struct Motion {
  float speed = 1;      // playback rate of every state
  float amplitude = 1;  // size of bounces, shakes and sways
};
// Derived from the name: the same avatar always moves the same way.
Motion MotionFor(std::string_view charName);

std::shared_ptr<const ui::AnimatorController> Build(const Motion& motion);
// The set of an avatar, built once per runtimeAnimatorController handle (the name when
// the handle is empty) and shared.
std::shared_ptr<const ui::AnimatorController> For(const catalog::CharInfo& info);

}  // namespace emoticon
