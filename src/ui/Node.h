#pragma once
// A node of the view tree: a named, anchored rectangle with children and components.
//
// Layout follows anchored rectangles: the anchors are fractions of the parent's rectangle
// ((0,0) its top-left, (1,1) its bottom-right, y down), the pivot a fraction of the node's
// own rectangle, and the anchored position the offset of the pivot from the anchor
// reference point. sizeDelta is the size beyond the anchors' span. Scale and rotation
// (degrees, clockwise on screen) act about the pivot and carry over to the children.
// World rectangles are cached and recomputed only after something above them changed.
// A new node has its anchors and pivot at the centre and a size of 100 x 100.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "ui/Component.h"
#include "ui/Geometry.h"
#include "ui/NodeHandle.h"

namespace ui {

class Image;
class Text;
class CanvasGroup;
class ScrollView;
class ParticleEmitter;

class Node {
 public:
  explicit Node(std::string name = {});
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // ---- identity
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  uint64_t Id() const { return id_; }
  NodeHandle Handle() const { return NodeHandle(life_); }
  // Names from below the topmost ancestor down to this node, joined by '/'; "" for a root.
  std::string Path() const;

  // ---- hierarchy; children are owned, and their order is the draw order
  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Takes a node without parent (a new one, a clone or a detached one); never null.
  Node& AddChild(std::unique_ptr<Node> child);
  Node& CreateChild(std::string name);
  // Removes this node from its parent and hands it over; null for a node without parent.
  std::unique_ptr<Node> DetachFromParent();
  // Moves this node under another parent (appended last). keepWorldPlacement keeps its
  // on-screen pivot point, scale and rotation; otherwise its local values stay as they are.
  // Refused (false) for a node without parent or when the new parent lies inside this node.
  bool SetParent(Node& newParent, bool keepWorldPlacement = false);
  Node* Root();
  bool IsAncestorOf(const Node& other) const;

  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }

  // First direct child with that name.
  Node* Find(std::string_view name) const;
  // Child names separated by '/', e.g. "panel/buttons/ok"; empty segments are skipped.
  Node* FindPath(std::string_view path) const;
  // First node with that name below this one, depth first.
  Node* FindDescendant(std::string_view name) const;

  // Removes the node when its root next flushes (the stage does at the end of each frame
  // step); until then it is inactive. Safe from inside the node's own callbacks.
  void Destroy();
  bool IsDestroyPending() const { return destroyPending_; }
  // On a root: removes the nodes destroyed in its tree.
  void FlushDestroyed();

  // A deep copy without parent: names, layout, active flags, components and children.
  std::unique_ptr<Node> Clone() const;

  // ---- active flags
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // ---- layout
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec2 Scale() const { return scale_; }
  float Rotation() const { return rotation_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetAnchoredX(float x) { SetAnchoredPosition({x, anchoredPosition_.y}); }
  void SetAnchoredY(float y) { SetAnchoredPosition({anchoredPosition_.x, y}); }
  void SetSizeDelta(Vec2 v);
  void SetScale(Vec2 v);
  void SetScale(float uniform) { SetScale({uniform, uniform}); }
  void SetRotation(float degrees);

  // Offsets of the rectangle's top-left (min) and bottom-right (max) corners from the
  // corresponding anchor corners.
  Vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_.Scaled(pivot_); }
  Vec2 OffsetMax() const { return anchoredPosition_ + sizeDelta_.Scaled(Vec2{1, 1} - pivot_); }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Rectangle size on one axis (0 = x, 1 = y), keeping the anchors.
  void SetSizeAxis(int axis, float size);
  void SetSize(Vec2 size) {
    SetSizeAxis(0, size.x);
    SetSizeAxis(1, size.y);
  }
  // Anchors over the whole parent, inset by the given margins.
  void Stretch(Edges insets = {});
  // Anchors and pivot at one point of the parent (e.g. {0,0} its top-left), then position and size.
  void Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);

  // An extra scale about the pivot that controls use for press feedback, so it never
  // fights a tween or animation of the node's own scale.
  float StateScale() const { return stateScale_; }
  void SetStateScale(float s);

  // Children outside this node's rectangle are neither drawn nor hit.
  bool ClipsChildren() const { return clipChildren_; }
  void SetClipChildren(bool clip) { clipChildren_ = clip; }

  // ---- geometry (computed on demand, cached)
  // The rectangle in the node's own frame, which is the parent's frame before this
  // node's scale and rotation.
  const Rect& LocalRect() const;
  const Affine& WorldMatrix() const;
  // Bounding box on screen.
  Rect WorldRect() const;
  Vec2 LocalPivot() const;
  Vec2 WorldPivot() const { return LocalToWorld(LocalPivot()); }
  Vec2 LocalToWorld(Vec2 p) const { return WorldMatrix().Apply(p); }
  Vec2 WorldToLocal(Vec2 p) const;
  bool ContainsWorldPoint(Vec2 p) const;

  // ---- components
  template <typename T, typename... A>
  T& Add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  Component& Attach(std::unique_ptr<Component> component);
  template <typename T>
  T* Get() const {
    if constexpr (std::is_same_v<T, Image>) return image_;
    else if constexpr (std::is_same_v<T, Text>) return text_;
    else if constexpr (std::is_same_v<T, CanvasGroup>) return group_;
    else if constexpr (std::is_same_v<T, ScrollView>) return scroll_;
    else if constexpr (std::is_same_v<T, ParticleEmitter>) return particles_;
    else {
      for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
      return nullptr;
    }
  }
  // Nearest T on this node or above.
  template <typename T>
  T* GetInParents() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* t = n->Get<T>()) return t;
    return nullptr;
  }
  // Removes the first T; never call it from inside that component's own callback.
  template <typename T>
  bool Remove() {
    for (size_t i = 0; i < components_.size(); ++i)
      if (dynamic_cast<T*>(components_[i].get())) return RemoveAt(i);
    return false;
  }
  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }
  // The frame hooks (Component::Hook) wanted on this node or anywhere below it, so a frame's
  // walk for one hook skips the subtrees without it. Bits are only ever added: one left
  // over from a removed component costs a visit, never a missed call.
  unsigned HooksBelow() const { return hooksBelow_; }

 private:
  void AddHooksBelow(unsigned hooks);
  void MarkDirty();
  void UpdateGeometry() const;
  void NotifyActive(bool nowActive);
  bool RemoveAt(size_t index);
  void RefreshSlots();
  std::unique_ptr<Node> DetachChild(Node& child);
  std::unique_ptr<Node> CloneInto(std::unordered_map<const void*, Node*>& map) const;
  static void FixClones(const Node& original, Node& copy, const NodeRemap& remap);

  std::string name_;
  uint64_t id_;
  std::shared_ptr<NodeLife> life_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Image* image_ = nullptr;
  Text* text_ = nullptr;
  CanvasGroup* group_ = nullptr;
  ScrollView* scroll_ = nullptr;
  ParticleEmitter* particles_ = nullptr;
  std::vector<NodeHandle> destroyed_;  // on a root: nodes waiting for FlushDestroyed

  bool active_ = true;
  bool destroyPending_ = false;
  bool clipChildren_ = false;
  unsigned hooksBelow_ = 0;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  float stateScale_ = 1;

  mutable bool dirty_ = true;
  mutable Rect rect_{};
  mutable Affine world_{};
};

// Maps handles into an original subtree to the corresponding nodes of its clone.
class NodeRemap {
 public:
  explicit NodeRemap(const std::unordered_map<const void*, Node*>& map) : map_(map) {}
  // The copy's handle when h points into the cloned subtree; h itself otherwise.
  NodeHandle Map(const NodeHandle& h) const {
    auto it = map_.find(h.Key());
    return it == map_.end() ? h : it->second->Handle();
  }

 private:
  const std::unordered_map<const void*, Node*>& map_;
};

}  // namespace ui
