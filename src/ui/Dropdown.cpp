/*
 * Builds the option list on demand as nodes under the root and tears it down on a choice, an
 * outside click, the back key or a disable. Show creates a full-size blocker first and the list
 * after it, and keeps only handles to both; list_ alone decides whether the drop-down counts as
 * expanded. The callbacks hold a handle to the drop-down's node instead of a pointer and look the
 * component up again when they fire. Changes of the value go through Set, which refreshes the
 * caption before it notifies.
 */
#include "ui/Dropdown.h"

#include <algorithm>

#include <fmt/format.h>

#include "ui/Button.h"
#include "ui/Dismissable.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/PointerHandlers.h"
#include "ui/Text.h"

namespace ui {

namespace {
Dropdown* DropdownOf(const NodeHandle& h) {
  Node* n = h.Get();
  return n ? n->Get<Dropdown>() : nullptr;
}

void DestroyIfAlive(const NodeHandle& h) {
  if (Node* n = h.Get()) n->Destroy();
}
}  // namespace

void Dropdown::Set(int value, bool notify) {
  const int count = static_cast<int>(options.size());
  // std::clamp needs its low bound not above its high one, and with no options count - 1 would be
  // -1, so that case takes 0 directly. With three options, 7 becomes 2 and -1 becomes 0.
  const int v = count == 0 ? 0 : std::clamp(value, 0, count - 1);
  if (v == value_) {
    // The caption is rewritten even for an unchanged value, since the option's text may have been
    // edited; listeners hear nothing.
    RefreshShownValue();
    return;
  }
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  Node* n = captionText.Get();
  Text* t = n ? n->Get<Text>() : nullptr;
  if (!t) return;
  t->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)].text : "";
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!enabled || !IsInteractable()) return;
  if (IsExpanded()) Hide();
  else Show();
}

void Dropdown::Show() {
  if (IsExpanded() || options.empty()) return;
  Node& self = GetNode();
  Node& root = *self.Root();
  const Rect at = self.WorldRect();
  const NodeHandle selfHandle = self.Handle();

  // A clear sheet over everything: a click beside the list closes it.
  Node& blocker = root.CreateChild("Dropdown Blocker");
  blocker.Stretch();
  blocker.Add<Image>(Color::Clear());
  blocker_ = blocker.Handle();

  Node& list = root.CreateChild("Dropdown List");
  list_ = list.Handle();
  // Five options at the default height of 64 need 320. With the control spanning y 1000 to 1060 in
  // a root from 0 to 1280, 1060 + 320 runs past the bottom, so the list starts at 1000 - 320 =
  // 680.
  const float height = itemHeight * static_cast<float>(options.size());
  const Rect rootRect = root.LocalRect();
  // Below the control, or above it when there is no room below.
  const float top = (at.Bottom() + height > rootRect.Bottom() && at.y - height >= rootRect.y) ? at.y - height : at.Bottom();
  list.Place({0, 0}, {at.x - rootRect.x, top - rootRect.y}, {at.w, height});
  Image& bg = list.Add<Image>(listColor);
  bg.picture = listPicture;
  bg.borders = listBorders;

  // The list and blocker handles are captured by value so that both nodes can still be destroyed
  // when the drop-down itself has gone.
  auto close = [selfHandle, listH = list_, blockerH = blocker_] {
    if (Dropdown* d = DropdownOf(selfHandle)) {
      d->Hide();
    } else {
      DestroyIfAlive(listH);
      DestroyIfAlive(blockerH);
    }
  };
  auto& closer = blocker.Add<PointerHandlers>();
  closer.onPointerClick = [close](const PointerEvent&) { close(); };
  // The back key closes the list as a click beside it does.
  auto& back = list.Add<Dismissable>();
  back.dismiss = close;
  back.name = self.Path() + "/list";

  for (size_t i = 0; i < options.size(); ++i) {
    Node& item = list.CreateChild(fmt::format("Item {}", i));
    item.Place({0, 0}, {0, itemHeight * static_cast<float>(i)}, {at.w, itemHeight});
    item.Add<Image>(static_cast<int>(i) == value_ ? selectedItemColor : itemColor);
    auto& button = item.Add<Button>();
    const int index = static_cast<int>(i);
    button.onClick.Add([selfHandle, index] {
      if (Dropdown* d = DropdownOf(selfHandle)) {
        // Hiding comes first, so a listener of onValueChanged finds the list closed and may open
        // it again.
        d->Hide();
        d->SetValue(index);
      }
    });
    float textLeft = textInset;
    if (!options[i].picture.empty()) {
      Node& icon = item.CreateChild("Icon");
      const float side = itemHeight * 0.75f;
      icon.Place({0, 0.5f}, {textInset, 0}, {side, side});
      Image& img = icon.Add<Image>(options[i].picture);
      img.preserveAspect = true;
      img.raycastTarget = false;
      // With the default sizes the icon is 48 wide, so the text starts at 16 + 48 + 16 = 80.
      textLeft += side + textInset;
    }
    Node& label = item.CreateChild("Label");
    label.Stretch({textLeft, 0, textInset, 0});
    Text& t = label.Add<Text>(options[i].text);
    t.font = font;
    t.fontSize = fontSize;
    t.color = textColor;
    t.vAlign = VAlign::Middle;
  }
  onShow.Invoke();
}

void Dropdown::Hide() {
  DestroyIfAlive(list_);
  DestroyIfAlive(blocker_);
  list_.Reset();
  blocker_.Reset();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnCloned(const NodeRemap& remap) {
  Selectable::OnCloned(remap);
  captionText = remap.Map(captionText);
  onValueChanged.Clear();
  onShow.Clear();
  // Handles copied from the source name its own list and blocker, so they are only dropped here;
  // calling Hide would destroy the source's open list.
  list_.Reset();
  blocker_.Reset();
}

}  // namespace ui
