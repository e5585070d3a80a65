// The pool of views: free while inactive, first free in the order made, growth, return
// and destruction.
#include <gtest/gtest.h>

#include "ui/Stage.h"
#include "playfield/ObjectPool.h"

// Walks one pool of two copies through its whole life: handing out, growing, taking back and
// destroying. The active flag alone decides whether a view is free, so a caller must show a view
// before asking for the next one.
TEST(ObjectPool, HandsOutInactiveViewsInTheOrderMade) {
  ui::Stage stage;
  ui::Node& prefab = stage.Root().CreateChild("prefab");
  prefab.CreateChild("label");
  ui::Node& home = stage.Root().CreateChild("home");
  ui::Node& elsewhere = stage.Root().CreateChild("elsewhere");
  ObjectPool pool(prefab, 2, home);
  ASSERT_EQ(pool.Size(), 2u);
  EXPECT_EQ(home.ChildCount(), 2u);
  EXPECT_FALSE(home.Child(0)->ActiveSelf());
  ASSERT_NE(home.Child(0)->Find("label"), nullptr) << "a copy of the whole template";

  ui::Node& a = pool.GetObject();
  EXPECT_EQ(&a, home.Child(0));
  EXPECT_EQ(&pool.GetObject(), &a) << "still free until it is shown";
  a.SetActive(true);
  ui::Node& b = pool.GetObject();
  b.SetActive(true);
  // Moved away from home to show that the pool still counts the view and can fetch it back.
  b.SetParent(elsewhere);
  ui::Node& c = pool.GetObject();  // every view in use: one more
  EXPECT_EQ(pool.Size(), 3u);
  EXPECT_EQ(c.Parent(), &home);
  EXPECT_FALSE(c.ActiveSelf());

  pool.ReturnAllObjectsToPool();
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_EQ(b.Parent(), &home);
  EXPECT_EQ(&pool.GetObject(), &a);

  // The reference must not be used once the view is destroyed; the handle can still be tested.
  ui::NodeHandle gone = a.Handle();
  pool.DestroyAllObjects();
  stage.Update(0);
  EXPECT_EQ(pool.Size(), 0u);
  EXPECT_FALSE(gone);
  EXPECT_EQ(home.ChildCount(), 0u);
  EXPECT_NE(pool.GetObject().Parent(), nullptr);
}
