#include "playfield/ObjectPool.h"

#include <algorithm>

ObjectPool::ObjectPool(ui::Node& prefab, int initialSize, ui::Node& parentNode)
    : objectPrefab(prefab.Handle()), parent(parentNode.Handle()) {
  instantiatedObjects.reserve(static_cast<size_t>(std::max(0, initialSize)));
  for (int i = 0; i < initialSize; ++i) CreateObject();
}

ui::Node& ObjectPool::GetObject() {
  // A view destroyed by someone else is gone for good; forget it rather than hand it out.
  std::erase_if(instantiatedObjects, [](const ui::NodeHandle& h) { return !h || h->IsDestroyPending(); });
  for (const ui::NodeHandle& h : instantiatedObjects)
    if (!h->ActiveSelf()) return *h.Get();
  return CreateObject();
}

void ObjectPool::ReturnAllObjectsToPool() {
  ui::Node* home = parent.Get();
  for (const ui::NodeHandle& h : instantiatedObjects) {
    ui::Node* n = h.Get();
    if (!n) continue;
    n->SetActive(false);
    if (home && n->Parent() != home) n->SetParent(*home, false);
  }
}

ui::Node& ObjectPool::CreateObject() {
  ui::Node* home = parent.Get();
  ui::Node* prefab = objectPrefab.Get();
  std::unique_ptr<ui::Node> copy = prefab ? prefab->Clone() : std::make_unique<ui::Node>();
  copy->SetActive(false);
  ui::Node* made = copy.get();
  // With the container gone the pool keeps the view itself, so nothing leaks.
  if (home) home->AddChild(std::move(copy));
  else homeless_.push_back(std::move(copy));
  instantiatedObjects.push_back(made->Handle());
  return *made;
}

void ObjectPool::DestroyAllObjects() {
  for (const ui::NodeHandle& h : instantiatedObjects)
    if (ui::Node* n = h.Get()) n->Destroy();
  instantiatedObjects.clear();
  homeless_.clear();
}
