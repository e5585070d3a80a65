#pragma once
// The start-up scene's loader: switches to the game's main scene at once, after a fixed
// wait, or asynchronously (the load runs in the background and the scene is activated
// once the load has got far enough and `complete` allows it).
#include <functional>
#include <memory>
#include <string>

// A scene load running in the background, as the platform reports it.
class SceneLoadOperation {
 public:
  virtual ~SceneLoadOperation() = default;
  // 0 to 1; a load held back from activation stops at 0.9.
  virtual float progress() const = 0;
  virtual bool isDone() const = 0;
  bool allowSceneActivation = false;
};

// How scenes are loaded on this platform.
struct SceneLoader {
  std::function<void(const std::string& name)> loadScene;
  // Starts a background load with activation held back.
  std::function<std::unique_ptr<SceneLoadOperation>(const std::string& name)> loadSceneAsync;
};

class ChangeScene {
 public:
  explicit ChangeScene(SceneLoader loader) : loader_(std::move(loader)) {}

  std::string sceneName;
  bool complete = false;
  bool async = false;
  float waitTime = 1.0f;

  void Start();
  // One frame of the start-up scene.
  void Update(float dt);
  void LoadScene(const std::string& loadSceneName);
  void LoadSceneAsyncComplete() { complete = true; }
  // The wait or the load is still under way.
  bool IsRunning() const { return stage_ != Stage::Idle; }

 private:
  enum class Stage { Idle, Waiting, AsyncFirstFrame, AsyncLoading };
  SceneLoader loader_;
  Stage stage_ = Stage::Idle;
  float waited_ = 0;
  std::unique_ptr<SceneLoadOperation> operation_;
};
