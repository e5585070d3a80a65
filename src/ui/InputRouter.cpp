/*
 * Turns raw pointer calls into component events. A press resolves one hit into the nodes that take
 * down, click and drag and keeps handles to them; later moves and the release go to those nodes,
 * whatever lies under the pointer by then. Handles are read again before use, since a handler may
 * remove nodes. Hover follows the pointer only between presses, and lastPos_ is updated after the
 * events that need its old value for their delta.
 */
#include "ui/InputRouter.h"

#include <cmath>

#include "ui/CanvasGroup.h"
#include "ui/Component.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"

namespace ui {

namespace {
// Depth first, children from last to first and the node itself after them, so the first match is
// the topmost. A node that does not clip still lets children outside its rectangle be hit.
Node* HitNode(Node& n, Vec2 p) {
  if (!n.ActiveSelf()) return nullptr;
  if (const CanvasGroup* g = n.Get<CanvasGroup>(); g && g->enabled && !g->blocksRaycasts) return nullptr;
  if (n.ClipsChildren() && !n.ContainsWorldPoint(p)) return nullptr;
  for (size_t i = n.ChildCount(); i-- > 0;)
    if (Node* h = HitNode(*n.Child(i), p)) return h;
  const Image* img = n.Get<Image>();
  const Text* txt = n.Get<Text>();
  const bool target = (img && img->enabled && img->raycastTarget) || (txt && txt->enabled && txt->raycastTarget);
  return target && n.ContainsWorldPoint(p) ? &n : nullptr;
}

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void CallDown(Component& c, const PointerEvent& e) { c.OnPointerDown(e); }
void CallUp(Component& c, const PointerEvent& e) { c.OnPointerUp(e); }
void CallClick(Component& c, const PointerEvent& e) { c.OnPointerClick(e); }
void CallBeginDrag(Component& c, const PointerEvent& e) { c.OnBeginDrag(e); }
void CallDrag(Component& c, const PointerEvent& e) { c.OnDrag(e); }
void CallEndDrag(Component& c, const PointerEvent& e) { c.OnEndDrag(e); }
void CallEnter(Component& c, const PointerEvent& e) { c.OnPointerEnter(e); }
void CallExit(Component& c, const PointerEvent& e) { c.OnPointerExit(e); }
void CallScroll(Component& c, const PointerEvent& e) { c.OnScroll(e); }
}  // namespace

Node* InputRouter::Hit(Vec2 p) const { return Finite(p) ? HitNode(*root_, p) : nullptr; }

Node* InputRouter::HitTest(Vec2 p) const { return Hit(p); }

Node* InputRouter::Target(Vec2 p) const {
  Node* hit = Hit(p);
  return hit && GroupsInteractable(*hit) ? hit : nullptr;
}

// Picks only the node; Send then calls each enabled component on it that takes the kind.
Node* InputRouter::HandlerFor(Node* from, unsigned kind) {
  for (Node* n = from; n; n = n->Parent())
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
      const Component* c = n->ComponentAt(i);
      if (c->enabled && (c->PointerKinds() & kind)) return n;
    }
  return nullptr;
}

void InputRouter::Send(Node* n, unsigned kind, const PointerEvent& e, void (*call)(Component&, const PointerEvent&)) {
  if (!n || !n->ActiveInHierarchy()) return;
  // Index loop: a handler may add components.
  for (size_t i = 0; i < n->ComponentCount(); ++i) {
    Component* c = n->ComponentAt(i);
    if (c->enabled && (c->PointerKinds() & kind)) call(*c, e);
  }
}

// Compares handlers, not hits, so moving between children of one hover-taking node sends nothing.
void InputRouter::UpdateHover(Vec2 p, Node* hit) {
  Node* now = HandlerFor(hit, pointer::kHover);
  Node* before = hover_.Get();
  if (now == before) return;
  PointerEvent e{p, pressPos_, p - lastPos_, dragging_};
  hover_ = now ? now->Handle() : NodeHandle{};
  Send(before, pointer::kHover, e, CallExit);
  Send(now, pointer::kHover, e, CallEnter);
}

void InputRouter::PointerDown(Vec2 p) {
  if (!Finite(p)) return;
  if (pressed_) Cancel();  // a missed release
  Node* hit = Target(p);
  UpdateHover(p, hit);
  pressed_ = true;
  dragging_ = false;
  eligibleForClick_ = true;
  upSent_ = false;
  pressPos_ = lastPos_ = p;
  Node* down = HandlerFor(hit, pointer::kDown);
  Node* click = HandlerFor(hit, pointer::kClick);
  Node* drag = HandlerFor(hit, pointer::kDrag);
  down_ = down ? down->Handle() : NodeHandle{};
  click_ = click ? click->Handle() : NodeHandle{};
  drag_ = drag ? drag->Handle() : NodeHandle{};
  // Sent last, so a handler that calls Cancel finds the press fully recorded.
  Send(down, pointer::kDown, PointerEvent{p, p, {}, false}, CallDown);
}

void InputRouter::PointerMove(Vec2 p) {
  if (!Finite(p)) return;
  const Vec2 delta = p - lastPos_;
  if (!pressed_) {
    UpdateHover(p, Target(p));
    lastPos_ = p;
    return;
  }
  Node* drag = drag_.Get();
  if (!dragging_ && drag) {
    const float t = static_cast<float>(dragThreshold_);
    // Squares avoid a root: a move of (6, 8) gives 100, which reaches a threshold of 10.
    if ((p - pressPos_).SqrLength() >= t * t) {
      dragging_ = true;
      // Stays false until the next press, so returning to the start brings no click back.
      eligibleForClick_ = false;
      // The drag belongs to someone else than the press: the pressed control lets go.
      if (Node* down = down_.Get(); down && down != drag && !upSent_) {
        upSent_ = true;
        Send(down, pointer::kUp, PointerEvent{p, pressPos_, delta, true}, CallUp);
      }
      // The begin event carries the whole way from the press as its delta, the drag event after it
      // only the last step. The handle is read again because the up handler may have removed the
      // node.
      Send(drag_.Get(), pointer::kDrag, PointerEvent{p, pressPos_, p - pressPos_, true}, CallBeginDrag);
    }
  }
  if (dragging_) Send(drag_.Get(), pointer::kDrag, PointerEvent{p, pressPos_, delta, true}, CallDrag);
  lastPos_ = p;
}

void InputRouter::PointerUp(Vec2 p) {
  // A release at an unusable position must still end the press, so the last good one stands in.
  if (!Finite(p)) p = lastPos_;
  if (!pressed_) return;
  const PointerEvent e{p, pressPos_, p - lastPos_, dragging_};
  // Cleared before the handlers run, so a Cancel from inside one returns at once.
  pressed_ = false;
  if (!upSent_) Send(down_.Get(), pointer::kUp, e, CallUp);
  if (eligibleForClick_) {
    Node* click = click_.Get();
    // Looked up after the up event, so a control that its own up handler switched off gets no
    // click.
    if (click && HandlerFor(Target(p), pointer::kClick) == click) Send(click, pointer::kClick, e, CallClick);
  }
  if (dragging_) Send(drag_.Get(), pointer::kDrag, e, CallEndDrag);
  dragging_ = false;
  down_.Reset();
  click_.Reset();
  drag_.Reset();
  lastPos_ = p;
  // Hover stood still during the press and catches up here.
  UpdateHover(p, Target(p));
}

void InputRouter::Cancel() {
  if (!pressed_) return;
  // The pressed node still gets its up and a running drag its end, so neither is left hanging.
  const PointerEvent e{lastPos_, pressPos_, {}, dragging_};
  pressed_ = false;
  if (!upSent_) Send(down_.Get(), pointer::kUp, e, CallUp);
  if (dragging_) Send(drag_.Get(), pointer::kDrag, e, CallEndDrag);
  dragging_ = false;
  down_.Reset();
  click_.Reset();
  drag_.Reset();
}

void InputRouter::Wheel(Vec2 p, Vec2 steps) {
  if (!Finite(p) || !Finite(steps)) return;
  // The wheel steps travel in the field that holds the movement for other events.
  Send(HandlerFor(Target(p), pointer::kScroll), pointer::kScroll, PointerEvent{p, p, steps, false}, CallScroll);
}

}  // namespace ui
