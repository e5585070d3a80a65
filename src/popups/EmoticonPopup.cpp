/*
 * Plays an avatar's reactions by setting parameters on the Animator of the picture node. Show
 * installs the avatar's animation set when it differs from the one in place, then raises the
 * requested reaction. The clips answer through OnClipEvent, and the handler passes their events on
 * to change the picture or to lower the reaction's parameter. The name of the last reaction links
 * these steps, since it tells which parameter to lower.
 */
#include "popups/EmoticonPopup.h"

#include "platform/Log.h"
#include "ui/Animator.h"
#include "ui/FocusScope.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "popups/EmoticonAnimations.h"

namespace {
// An image without a picture would draw a plain rectangle.
void SetPicture(ui::Image& img, const std::string& picture) {
  img.picture = picture;
  img.enabled = !picture.empty();
}
}  // namespace

ui::Node& EmoticonPopup::BuildNode(ui::Node& parent, ui::Rect rect, std::string name) {
  ui::Node& node = parent.CreateChild(std::move(name));
  node.Place({0, 0}, {rect.x, rect.y}, {rect.w, rect.h});
  node.Add<ui::CanvasGroup>();
  // The constructor finds this node by its name; under another name the popup would have no
  // picture and no animator.
  ui::Node& picture = node.CreateChild("picture");
  picture.Stretch();
  auto& img = picture.Add<ui::Image>();
  img.preserveAspect = true;
  img.raycastTarget = false;
  // The clips turn and scale the picture about its centre.
  picture.Add<ui::Animator>();
  return node;
}

EmoticonPopup::EmoticonPopup(GameContext& /*ctx*/, ui::Node& node, AnimationSet animationSet)
    : Popup(node),
      animationSet_(animationSet ? std::move(animationSet) : AnimationSet(&emoticon::For)),
      alive_(std::make_shared<EmoticonPopup*>(this)) {
  takesBackKey = false;  // the avatar's reaction is part of the board, not a dialog over it
  if (auto* scope = node.Get<ui::FocusScope>()) scope->enabled = false;  // nor does it take the focus
  charImage = node.Find("picture");
  if (charImage) animatorEmoticon = charImage->Get<ui::Animator>();
  if (!animatorEmoticon) return;
  // The animator belongs to the node, not to this object, so its event may fire after the popup is
  // gone. The handler therefore holds a weak handle in place of a bare this.
  std::weak_ptr<EmoticonPopup*> weak = alive_;
  animatorEmoticon->OnClipEvent.Add([weak](const std::string& name) {
    auto alive = weak.lock();
    if (!alive || !*alive) return;
    EmoticonPopup* self = *alive;
    emoticon::Dispatch(
        name, [self](int index) { self->ChangeSpriteAnimationEvent(index); }, [self] { self->EndAnimationEvent(); });
  });
}

// Clears the shared pointer before the members are destroyed, so a handler that still manages to
// lock it finds null and returns.
EmoticonPopup::~EmoticonPopup() { *alive_ = nullptr; }

void EmoticonPopup::Show(const catalog::CharInfo& selectCharInfo, const std::string& strTriggerAction) {
  // Stored before the animator is touched, because the clip events look up their pictures here.
  emoticonCharInfo = selectCharInfo;
  if (animatorEmoticon) {
    // Only another avatar replaces the set: a new controller restarts every parameter.
    const std::string& handle = selectCharInfo.runtimeAnimatorController.empty() ? selectCharInfo.charName
                                                                                  : selectCharInfo.runtimeAnimatorController;
    // The second test also installs a set when the animator holds none, whatever the remembered
    // handle says.
    if (handle != setFor_ || !animatorEmoticon->Controller()) {
      animatorEmoticon->SetController(animationSet_(selectCharInfo));
      setFor_ = handle;
      strLastTriggerAction.clear();
      // Never a blank frame before the first clip picks its picture.
      if (auto* img = charImage->Get<ui::Image>()) SetPicture(*img, selectCharInfo.charIcon);
    }
  }
  if (!strTriggerAction.empty() && animatorEmoticon) {
    // Lowers the previous reaction first, so two are not raised together: after "Mistake", a Show
    // with "Clear" sets Mistake to false, fires Hide and sets Clear to true.
    EndAnimationEvent();
    animatorEmoticon->SetTrigger(emoticon::kHide);
    animatorEmoticon->SetBool(strTriggerAction, true);
    strLastTriggerAction = strTriggerAction;
  }
  Popup::Show(true);
}

void EmoticonPopup::EndAnimationEvent() {
  // The name is kept afterwards, so a second call just writes false again.
  if (!strLastTriggerAction.empty() && animatorEmoticon) animatorEmoticon->SetBool(strLastTriggerAction, false);
}

void EmoticonPopup::ChangeSpriteAnimationEvent(int iParam) {
  if (!emoticonCharInfo) return;
  const auto& pictures = emoticonCharInfo->charEmoticons;
  // A bad index from a clip is logged and leaves the current picture in place.
  if (iParam < 0 || iParam >= static_cast<int>(pictures.size())) {
    Log::Error("ChangeSpriteAnimationEvent Index Error : " + std::to_string(iParam));
    return;
  }
  if (charImage)
    if (auto* img = charImage->Get<ui::Image>()) SetPicture(*img, pictures[static_cast<size_t>(iParam)]);
}
