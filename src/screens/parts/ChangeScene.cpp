/*
 * Runs a scene change as a small state machine: Start picks the waiting or the background path,
 * and Update moves it on frame by frame until it is idle again.
 */
#include "screens/parts/ChangeScene.h"

#include "platform/Log.h"

void ChangeScene::Start() {
  if (sceneName.empty()) return;
  // Clears an earlier permission, so LoadSceneAsyncComplete has to be called after Start.
  complete = false;
  if (!async) {
    Log::Info("LoadScene " + sceneName);
    waited_ = 0;
    stage_ = Stage::Waiting;
  } else {
    Log::Info("LoadSceneAsync " + sceneName);
    stage_ = Stage::AsyncFirstFrame;  // one frame passes before the load starts
  }
}

void ChangeScene::Update(float dt) {
  switch (stage_) {
    case Stage::Idle: return;
    case Stage::Waiting:
      waited_ += dt;
      // With a waitTime of 1 and frames of 0.4 s, the sum reaches 1.2 on the third frame and the
      // load is requested then.
      if (waited_ >= waitTime) {
        stage_ = Stage::Idle;
        LoadScene(sceneName);
      }
      return;
    case Stage::AsyncFirstFrame:
      stage_ = Stage::AsyncLoading;
      if (loader_.loadSceneAsync) operation_ = loader_.loadSceneAsync(sceneName);
      if (!operation_) {
        // A platform without background loads loads at once.
        stage_ = Stage::Idle;
        LoadScene(sceneName);
      }
      return;
    case Stage::AsyncLoading:
      // Activation needs both enough progress and `complete`; until then the operation is polled
      // each frame.
      if (operation_->progress() >= 0.9f && complete) operation_->allowSceneActivation = true;
      if (operation_->isDone()) {
        operation_.reset();
        stage_ = Stage::Idle;
      }
      return;
  }
}

void ChangeScene::LoadScene(const std::string& loadSceneName) {
  Log::Info("LoadScene " + loadSceneName);
  if (loader_.loadScene) loader_.loadScene(loadSceneName);
}
