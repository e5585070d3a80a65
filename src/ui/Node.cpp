/*
 * Keeps the view tree: ownership of children, active state, components and geometry. Setters only
 * mark a subtree dirty; reading a rectangle or matrix recomputes it, parents first. Operations
 * that can change whether a node is effectively active compare the state before and after and call
 * NotifyActive only on a difference. Destroy switches a node off and queues it at the root, where
 * FlushDestroyed later frees it. Hook bits climb to the ancestors, so each node's bits cover its
 * whole subtree.
 */
#include "ui/Node.h"

#include <algorithm>
#include <atomic>

#include "platform/Log.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/ParticleEmitter.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

namespace ui {

namespace {
std::atomic<uint64_t> g_nextId{1};

// A zero divisor leaves that component undivided, which keeps infinities out of the scale
// SetParent computes.
Vec2 SafeDivide(Vec2 a, Vec2 b) { return {b.x != 0 ? a.x / b.x : a.x, b.y != 0 ? a.y / b.y : a.y}; }

// Calls OnAttach on every component of a freshly cloned subtree, then OnEnable where active.
void AttachClonedHooks(Node& n, bool activeAbove) {
  // Handed down the recursion, so no node has to climb to the root to learn its state.
  const bool active = activeAbove && n.ActiveSelf();
  for (size_t i = 0; i < n.ComponentCount(); ++i) {
    Component* c = n.ComponentAt(i);
    c->OnAttach();
    if (active && c->enabled) c->OnEnable();
  }
  for (size_t i = 0; i < n.ChildCount(); ++i) AttachClonedHooks(*n.Child(i), active);
}
}  // namespace

Node::Node(std::string name)
    : name_(std::move(name)), id_(g_nextId.fetch_add(1)), life_(std::make_shared<NodeLife>()) {
  // The block is shared and may outlive the node; the destructor clears this pointer so that later
  // readers find null.
  life_->node = this;
}

Node::~Node() {
  // Cleared first, so component destructors no longer reach this half-destroyed node through the
  // block. Components go before children, and no OnDisable is called here.
  life_->node = nullptr;
  components_.clear();
  children_.clear();
}

// The root's name is left out: c in b under the root gives "b/c", the form FindPath takes from the
// root, and the root itself gives an empty string.
std::string Node::Path() const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n->parent_; n = n->parent_) chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name_;
  }
  return path;
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
  Node& ref = *child;
  const bool wasActive = ref.ActiveInHierarchy();
  if (!ref.destroyed_.empty()) {
    // The subtree was a root with pending removals: they now belong to this tree's root.
    auto& into = Root()->destroyed_;
    // Left in the child, these handles would be missed, since the flush empties only the list of
    // the node it is called on.
    into.insert(into.end(), ref.destroyed_.begin(), ref.destroyed_.end());
    ref.destroyed_.clear();
  }
  ref.parent_ = this;
  children_.push_back(std::move(child));
  AddHooksBelow(ref.hooksBelow_);
  ref.MarkDirty();
  const bool nowActive = ref.ActiveInHierarchy();
  // An active subtree put under an inactive parent is switched off here, without its own flag
  // changing.
  if (wasActive != nowActive) ref.NotifyActive(nowActive);
  return ref;
}

Node& Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

// Hands ownership to the caller, so dropping the result deletes the subtree. Gives null when the
// node is not a direct child.
std::unique_ptr<Node> Node::DetachChild(Node& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  const bool wasActive = child.ActiveInHierarchy();
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  owned->MarkDirty();
  // Without a parent the node's own flag alone decides, so a child that was off only because of
  // its parent becomes active on leaving it.
  if (wasActive != owned->active_) owned->NotifyActive(owned->active_);
  return owned;
}

std::unique_ptr<Node> Node::DetachFromParent() { return parent_ ? parent_->DetachChild(*this) : nullptr; }

// Refuses a root, which has no parent to give it up, and any move that would make the tree a
// cycle. Keeping the placement preserves pivot point, scale and rotation but not sizeDelta_, so a
// node with stretched anchors takes its size from the new parent.
bool Node::SetParent(Node& newParent, bool keepWorldPlacement) {
  if (!parent_ || &newParent == this || IsAncestorOf(newParent)) {
    Log::Warning("[Node] Cannot move {} under {}", name_, newParent.name_);
    return false;
  }
  Vec2 worldPivot, worldScale;
  float worldRotation = 0;
  // Must be read before the move, since afterwards these values would be computed from the new
  // parent.
  if (keepWorldPlacement) {
    worldPivot = WorldPivot();
    worldScale = WorldMatrix().AxisScale();
    worldRotation = WorldMatrix().RotationDegrees();
  }
  const bool wasActive = ActiveInHierarchy();
  Node* old = parent_;
  auto it = std::find_if(old->children_.begin(), old->children_.end(), [&](const auto& c) { return c.get() == this; });
  // Ownership is taken out before the erase, which would otherwise delete this very node.
  std::unique_ptr<Node> owned = std::move(*it);
  old->children_.erase(it);
  parent_ = &newParent;
  newParent.children_.push_back(std::move(owned));
  newParent.AddHooksBelow(hooksBelow_);
  MarkDirty();

  if (keepWorldPlacement) {
    const Affine& pw = newParent.WorldMatrix();
    rotation_ = worldRotation - pw.RotationDegrees();
    // UpdateGeometry multiplies stateScale_ in again, so it is divided out here: world scale 2
    // under a parent scale of 4 with state scale 0.5 gives 1.
    scale_ = SafeDivide(SafeDivide(worldScale, pw.AxisScale()), {stateScale_, stateScale_});
    // The pivot point does not move under the node's own scale and rotation, so only
    // the anchored position decides where it lands in the new parent.
    const Rect& p = newParent.LocalRect();
    const Vec2 amin = p.Min() + anchorMin_.Scaled(p.Size());
    const Vec2 amax = p.Min() + anchorMax_.Scaled(p.Size());
    const Vec2 ref = amin + (amax - amin).Scaled(pivot_);
    // The pivot formula of UpdateGeometry solved for the anchored position.
    anchoredPosition_ = newParent.WorldToLocal(worldPivot) - ref;
    MarkDirty();
  }
  const bool nowActive = ActiveInHierarchy();
  // Comes last, so callbacks see the node in its final place.
  if (wasActive != nowActive) NotifyActive(nowActive);
  return true;
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

// A node is not its own ancestor, which is why SetParent tests for itself separately.
bool Node::IsAncestorOf(const Node& other) const {
  for (const Node* n = other.parent_; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

// A negative or too large index means last. The others keep their order: moving a in a, b, c, d to
// 2 gives b, c, a, d.
void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const int last = static_cast<int>(sib.size()) - 1;
  const int to = (index < 0 || index > last) ? last : index;
  const int from = SiblingIndex();
  if (from == to) return;
  if (from < to) std::rotate(sib.begin() + from, sib.begin() + from + 1, sib.begin() + to + 1);
  else std::rotate(sib.begin() + to, sib.begin() + from, sib.begin() + from + 1);
}

Node* Node::Find(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::FindPath(std::string_view path) const {
  const Node* n = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty segments are skipped, so "/a//b" equals "a/b", and an empty path gives this node.
    if (seg.empty()) continue;
    n = n->Find(seg);
    if (!n) return nullptr;
  }
  return const_cast<Node*>(n);
}

// Searches each child's subtree before the next child, so a deep match under the first child beats
// a direct child further on. Inactive nodes are found too.
Node* Node::FindDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* d = c->FindDescendant(name)) return d;
  }
  return nullptr;
}

void Node::Destroy() {
  if (destroyPending_) return;
  Node* root = Root();
  if (root == this) {
    // A root belongs to whoever holds it; it can only be switched off.
    SetActive(false);
    return;
  }
  // Set before the switch-off, so an OnDisable callback that calls Destroy again returns at once.
  destroyPending_ = true;
  SetActive(false);
  // A handle and not a pointer, because an ancestor may be deleted first and take this node along.
  root->destroyed_.push_back(Handle());
}

void Node::FlushDestroyed() {
  // Removing a node may run callbacks that destroy more nodes: loop until none is left.
  while (!destroyed_.empty()) {
    std::vector<NodeHandle> batch;
    // Swapped out, because callbacks may append to destroyed_ while the batch is walked.
    batch.swap(destroyed_);
    // A node already deleted with an earlier one reads as null and is passed over. Dropping the
    // detached pointer deletes the subtree.
    for (const NodeHandle& h : batch)
      if (Node* n = h.Get(); n && n->parent_) n->DetachFromParent();
  }
}

// Copies state without running attach or enable callbacks and records, by the original's life
// block, which copy stands for which node. The copy has its own id, and a pending destruction is
// not carried over.
std::unique_ptr<Node> Node::CloneInto(std::unordered_map<const void*, Node*>& map) const {
  auto copy = std::make_unique<Node>(name_);
  map[life_.get()] = copy.get();
  copy->active_ = active_;
  copy->clipChildren_ = clipChildren_;
  copy->anchorMin_ = anchorMin_;
  copy->anchorMax_ = anchorMax_;
  copy->pivot_ = pivot_;
  copy->anchoredPosition_ = anchoredPosition_;
  copy->sizeDelta_ = sizeDelta_;
  copy->scale_ = scale_;
  copy->rotation_ = rotation_;
  copy->stateScale_ = stateScale_;
  copy->hooksBelow_ = hooksBelow_;
  for (const auto& c : components_) {
    std::unique_ptr<Component> cc = c->Clone();
    cc->node_ = copy.get();
    copy->components_.push_back(std::move(cc));
  }
  // The slots point at components, so they must be rebuilt from the copy's own and cannot be
  // copied.
  copy->RefreshSlots();
  for (const auto& ch : children_) {
    std::unique_ptr<Node> cch = ch->CloneInto(map);
    cch->parent_ = copy.get();
    copy->children_.push_back(std::move(cch));
  }
  return copy;
}

void Node::FixClones(const Node& original, Node& copy, const NodeRemap& remap) {
  for (auto& c : copy.components_) c->OnCloned(remap);
  // Both sizes are checked at each step, so the walk stays in range even if an OnCloned callback
  // changes a child list.
  for (size_t i = 0; i < copy.children_.size() && i < original.children_.size(); ++i)
    FixClones(*original.children_[i], *copy.children_[i], remap);
}

// The order of the passes matters: every copy must exist before OnCloned can redirect references,
// since one may lead to a node cloned later, and the attach callbacks run only once those
// references are settled.
std::unique_ptr<Node> Node::Clone() const {
  std::unordered_map<const void*, Node*> map;
  std::unique_ptr<Node> copy = CloneInto(map);
  FixClones(*this, *copy, NodeRemap(map));
  AttachClonedHooks(*copy, true);
  return copy;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  const bool before = ActiveInHierarchy();
  active_ = active;
  const bool after = ActiveInHierarchy();
  // Under an inactive parent only the flag changes; the callbacks follow when the parent becomes
  // active.
  if (before != after) NotifyActive(after);
}

void Node::NotifyActive(bool nowActive) {
  // Index loops: a callback may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->enabled) continue;
    if (nowActive) c->OnEnable();
    else c->OnDisable();
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    Node* ch = children_[i].get();
    // A child switched off by its own flag was inactive before and stays so, hence its whole
    // subtree is skipped.
    if (ch->active_) ch->NotifyActive(nowActive);
  }
}

// ---- layout setters: each marks the subtree for recomputation only on a real change.

void Node::SetAnchorMin(Vec2 v) {
  if (anchorMin_ == v) return;
  anchorMin_ = v;
  MarkDirty();
}
void Node::SetAnchorMax(Vec2 v) {
  if (anchorMax_ == v) return;
  anchorMax_ = v;
  MarkDirty();
}
void Node::SetAnchors(Vec2 min, Vec2 max) {
  SetAnchorMin(min);
  SetAnchorMax(max);
}
void Node::SetPivot(Vec2 v) {
  if (pivot_ == v) return;
  pivot_ = v;
  MarkDirty();
}
void Node::SetAnchoredPosition(Vec2 v) {
  if (anchoredPosition_ == v) return;
  anchoredPosition_ = v;
  MarkDirty();
}
void Node::SetSizeDelta(Vec2 v) {
  if (sizeDelta_ == v) return;
  sizeDelta_ = v;
  MarkDirty();
}
void Node::SetScale(Vec2 v) {
  if (scale_ == v) return;
  scale_ = v;
  MarkDirty();
}
void Node::SetRotation(float degrees) {
  if (rotation_ == degrees) return;
  rotation_ = degrees;
  MarkDirty();
}
void Node::SetStateScale(float s) {
  if (stateScale_ == s) return;
  stateScale_ = s;
  MarkDirty();
}

// Moves the near edges and leaves the far ones: with pivot 0.5 and an offset of 10, the size
// shrinks by 10 and the pivot moves by 5, so the left edge moves 10 and the right edge 0.
void Node::SetOffsetMin(Vec2 v) {
  const Vec2 offset = v - OffsetMin();
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(anchoredPosition_ + offset.Scaled(Vec2{1, 1} - pivot_));
}

void Node::SetOffsetMax(Vec2 v) {
  const Vec2 offset = v - OffsetMax();
  SetSizeDelta(sizeDelta_ + offset);
  // The pivot moves by its own share of the growth, which holds the near edges still.
  SetAnchoredPosition(anchoredPosition_ + offset.Scaled(pivot_));
}

// Solves size = anchor span + sizeDelta: a parent 400 wide, anchors 0 to 1 and a wanted 300 give
// -100. A root counts its parent as zero-sized. The position is untouched, so the node grows
// around its pivot.
void Node::SetSizeAxis(int axis, float size) {
  const Vec2 parentSize = parent_ ? parent_->LocalRect().Size() : Vec2{};
  Vec2 sd = sizeDelta_;
  if (axis == 0) sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void Node::Stretch(Edges insets) {
  SetAnchors({0, 0}, {1, 1});
  SetOffsetMin({insets.left, insets.top});
  // Negated, because moving the far corner inwards is the negative direction.
  SetOffsetMax({-insets.right, -insets.bottom});
}

// One point serves as anchor and pivot: {1, 1} with position {-10, -10} keeps the lower right
// corner 10 inside the parent's.
void Node::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
  SetAnchors(anchorAndPivot, anchorAndPivot);
  SetPivot(anchorAndPivot);
  SetAnchoredPosition(position);
  SetSizeDelta(size);
}

void Node::MarkDirty() {
  // A dirty node's subtree is dirty already, so the walk stops there.
  if (dirty_) return;
  dirty_ = true;
  for (auto& c : children_) c->MarkDirty();
}

void Node::UpdateGeometry() const {
  if (!dirty_) return;
  Rect p{};
  if (parent_) {
    // Cleaning the parent first means a clean node has only clean ancestors, the rule that lets
    // MarkDirty stop at a dirty node.
    parent_->UpdateGeometry();
    p = parent_->rect_;
  }
  // For a parent from 0 to 200, anchors and pivot 0.5, position 10 and size delta 50, the pivot
  // lands at 110 and the rectangle starts at 85.
  const Vec2 amin = p.Min() + anchorMin_.Scaled(p.Size());
  const Vec2 amax = p.Min() + anchorMax_.Scaled(p.Size());
  const Vec2 size = (amax - amin) + sizeDelta_;
  const Vec2 pivotPoint = amin + (amax - amin).Scaled(pivot_) + anchoredPosition_;
  rect_ = {pivotPoint.x - pivot_.x * size.x, pivotPoint.y - pivot_.y * size.y, size.x, size.y};
  // Scale and rotation enter only the matrix; rect_ stays unscaled, in the same coordinates as the
  // parent's rectangle.
  const Vec2 s = scale_ * stateScale_;
  const Affine local = (s == Vec2{1, 1} && rotation_ == 0) ? Affine{} : Affine::AboutPivot(pivotPoint, s, rotation_);
  world_ = parent_ ? parent_->world_ * local : local;
  dirty_ = false;
}

const Rect& Node::LocalRect() const {
  UpdateGeometry();
  return rect_;
}

const Affine& Node::WorldMatrix() const {
  UpdateGeometry();
  return world_;
}

Rect Node::WorldRect() const {
  UpdateGeometry();
  return world_.MapRect(rect_);
}

Vec2 Node::LocalPivot() const {
  const Rect& r = LocalRect();
  return {r.x + pivot_.x * r.w, r.y + pivot_.y * r.h};
}

Vec2 Node::WorldToLocal(Vec2 p) const {
  const Affine inv = WorldMatrix().Inverse();
  return inv.Apply(p);
}

bool Node::ContainsWorldPoint(Vec2 p) const {
  bool ok = false;
  const Affine inv = WorldMatrix().Inverse(&ok);
  // A matrix without an inverse, as with zero scale, contains no point. Reading rect_ directly
  // relies on the WorldMatrix call above having refreshed it.
  return ok && rect_.Contains(inv.Apply(p));
}

// ---- components

Component& Node::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.node_ = this;
  components_.push_back(std::move(component));
  AddHooksBelow(ref.Hooks());
  RefreshSlots();
  // Called once hooks and slots are in place, so the callback finds the component fully
  // registered.
  ref.OnAttach();
  if (ref.enabled && ActiveInHierarchy()) ref.OnEnable();
  return ref;
}

// Bits are not withdrawn when a component or child leaves, so a set bit means that a hook may lie
// below, not that one does.
void Node::AddHooksBelow(unsigned hooks) {
  // Every node's bits are a subset of its parent's, so the climb stops at the first that has them.
  for (Node* n = this; n && (n->hooksBelow_ & hooks) != hooks; n = n->parent_) n->hooksBelow_ |= hooks;
}

// The index must be valid. The component leaves the list and slots before OnDisable, but lives
// until this method returns.
bool Node::RemoveAt(size_t index) {
  std::unique_ptr<Component> c = std::move(components_[index]);
  components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(index));
  RefreshSlots();
  if (c->enabled && ActiveInHierarchy()) c->OnDisable();
  return true;
}

// Must follow every change to components_, or a slot could point at a deleted component. The first
// match of each type wins, derived classes included.
void Node::RefreshSlots() {
  image_ = nullptr;
  text_ = nullptr;
  group_ = nullptr;
  scroll_ = nullptr;
  particles_ = nullptr;
  for (const auto& c : components_) {
    if (!image_) image_ = dynamic_cast<Image*>(c.get());
    if (!text_) text_ = dynamic_cast<Text*>(c.get());
    if (!group_) group_ = dynamic_cast<CanvasGroup*>(c.get());
    if (!scroll_) scroll_ = dynamic_cast<ScrollView*>(c.get());
    if (!particles_) particles_ = dynamic_cast<ParticleEmitter*>(c.get());
  }
}

}  // namespace ui
