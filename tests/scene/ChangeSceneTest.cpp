// The start-up scene: at once, after its wait, or in the background until allowed.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "screens/parts/ChangeScene.h"

namespace {

// A load whose progress the test sets by hand. It stays at held until activation is allowed, then
// jumps to 1 and is done.
class ScriptedLoad : public SceneLoadOperation {
 public:
  float progress() const override { return allowSceneActivation ? 1.0f : held; }
  bool isDone() const override { return allowSceneActivation; }
  float held = 0.3f;
};

TEST(ChangeSceneTest, SynchronousLoadWaitsThenLoadsLoggingTwice) {
  std::vector<std::string> loaded;
  ChangeScene scene(SceneLoader{[&](const std::string& n) { loaded.push_back(n); }, nullptr});
  scene.sceneName = "Main";
  scene.waitTime = 1.0f;
  Log::Capture cap;
  scene.Start();
  // 59 frames of 1/60 second are about 0.98 seconds, just under the wait. The next step is twice
  // as long, so rounding cannot leave the sum short of 1.
  for (int i = 0; i < 59; ++i) scene.Update(1.0f / 60.0f);
  EXPECT_TRUE(loaded.empty());
  scene.Update(1.0f / 30.0f);
  EXPECT_EQ(loaded, std::vector<std::string>{"Main"});
  // Two log lines belong to one load; the list above holds a single entry.
  EXPECT_EQ(cap.Count("LoadScene Main"), 2u);
  EXPECT_FALSE(scene.IsRunning());
}

TEST(ChangeSceneTest, EmptySceneNameDoesNothing) {
  int loads = 0;
  ChangeScene scene(SceneLoader{[&](const std::string&) { ++loads; }, nullptr});
  scene.Start();
  for (int i = 0; i < 200; ++i) scene.Update(0.1f);
  EXPECT_EQ(loads, 0);
}

TEST(ChangeSceneTest, AsynchronousLoadActivatesOnlyWhenFarEnoughAndComplete) {
  ScriptedLoad* op = nullptr;
  ChangeScene scene(SceneLoader{nullptr, [&](const std::string&) {
                                  auto o = std::make_unique<ScriptedLoad>();
                                  // A plain pointer for watching only, since the load itself is
                                  // handed to the scene. After the final update the test asks the
                                  // scene, not this pointer.
                                  op = o.get();
                                  return o;
                                }});
  scene.sceneName = "Main";
  scene.async = true;
  Log::Capture cap;
  scene.Start();
  EXPECT_TRUE(cap.Contains("LoadSceneAsync Main"));
  EXPECT_EQ(op, nullptr);
  scene.Update(0.016f);  // the load starts after one frame
  ASSERT_NE(op, nullptr);
  // Permission comes while progress is 0.3, so it has to be remembered until 0.9 is reached.
  scene.LoadSceneAsyncComplete();
  scene.Update(0.016f);
  EXPECT_FALSE(op->allowSceneActivation);  // not far enough yet
  op->held = 0.9f;
  scene.Update(0.016f);
  EXPECT_FALSE(scene.IsRunning());
}

// The other way round: progress is far enough from the start, yet 100 frames pass without
// activation until permission is given, and then one frame is enough.
TEST(ChangeSceneTest, AsynchronousLoadWaitsForPermission) {
  ScriptedLoad* op = nullptr;
  ChangeScene scene(SceneLoader{nullptr, [&](const std::string&) {
                                  auto o = std::make_unique<ScriptedLoad>();
                                  o->held = 0.9f;
                                  op = o.get();
                                  return o;
                                }});
  scene.sceneName = "Main";
  scene.async = true;
  scene.Start();
  for (int i = 0; i < 100; ++i) scene.Update(0.016f);
  EXPECT_FALSE(op->allowSceneActivation);
  EXPECT_TRUE(scene.IsRunning());
  scene.LoadSceneAsyncComplete();
  scene.Update(0.016f);
  EXPECT_FALSE(scene.IsRunning());
}

}  // namespace
