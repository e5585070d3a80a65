#pragma once
// The avatar's reactions on the game screen: its picture, played by the avatar's own
// animation set (src/popups/EmoticonAnimations.h: enter, idle, mistake, found/clear,
// exit), whose clips switch the picture and report their end. It catches no pointer:
// the avatar button beneath stays usable.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CatalogTypes.h"
#include "ui/Geometry.h"
#include "popups/Popup.h"

struct GameContext;
namespace ui {
class Animator;
struct AnimatorController;
class Node;
}  // namespace ui

class EmoticonPopup : public Popup {
 public:
  using AnimationSet = std::function<std::shared_ptr<const ui::AnimatorController>(const catalog::CharInfo&)>;

  // node: as BuildNode makes it. animationSet: an avatar's set; empty: emoticon::For.
  EmoticonPopup(GameContext& ctx, ui::Node& node, AnimationSet animationSet = {});
  ~EmoticonPopup() override;

  using Popup::Show;
  void Show(const catalog::CharInfo& selectCharInfo, const std::string& strTriggerAction);
  void EndAnimationEvent();
  void ChangeSpriteAnimationEvent(int iParam);

  // The popup's node under parent, covering rect (reference pixels from the parent's
  // top-left corner), with the animated "picture" inside.
  static ui::Node& BuildNode(ui::Node& parent, ui::Rect rect, std::string name = "emoticon");

  ui::Node* charImage = nullptr;
  std::optional<catalog::CharInfo> emoticonCharInfo;
  ui::Animator* animatorEmoticon = nullptr;
  std::string strLastTriggerAction;

 private:
  AnimationSet animationSet_;
  std::string setFor_;  // the animation set handle the animator holds
  std::shared_ptr<EmoticonPopup*> alive_;
};
