#pragma once
// Reusable views made from one template. A view counts as free while it is inactive,
// so handing one out means activating it, and taking it back means deactivating it.
#include <cstddef>
#include <memory>
#include <vector>

#include "ui/Node.h"
#include "ui/NodeHandle.h"

class ObjectPool {
 public:
  // Makes initialSize inactive copies of objectPrefab under parent. Neither node is owned.
  ObjectPool(ui::Node& objectPrefab, int initialSize, ui::Node& parent);
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // The first inactive view in the order made; a new one when every view is in use.
  // The view is returned still inactive: the caller shows it.
  ui::Node& GetObject();
  // Deactivates every view and moves it back under the pool's parent.
  void ReturnAllObjectsToPool();
  // One more inactive copy of the template under the parent.
  ui::Node& CreateObject();
  void DestroyAllObjects();

  const std::vector<ui::NodeHandle>& InstantiatedObjects() const { return instantiatedObjects; }
  size_t Size() const { return instantiatedObjects.size(); }
  ui::Node* Parent() const { return parent.Get(); }

 private:
  ui::NodeHandle objectPrefab;
  std::vector<ui::NodeHandle> instantiatedObjects;
  ui::NodeHandle parent;
  std::vector<std::unique_ptr<ui::Node>> homeless_;
};
