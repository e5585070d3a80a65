// The robot's in-process game: the desktop services of a headless run under a session.
#include "ExploreApp.h"

#include "board/BoardCreator.h"
#include "desktop/DesktopServices.h"
#include "frontend/HeadlessClock.h"
#include "frontend/ScriptRunner.h"

ExploreApp::ExploreApp(const catalog::Catalog& content, uint64_t seed, std::string dataFolder)
    : dataFolder_(std::move(dataFolder)) {
  // A board creation left waiting by an earlier game of this process would hold this one.
  BoardCreator::WaitBoardActive = false;
  DesktopServiceOptions o;
  o.dataFolder = dataFolder_;
  o.headless = true;
  o.seed = seed;
  std::unique_ptr<PlatformServices> services = BuildDesktopServices(content, std::move(o));
  if (!services) return;
  session_ = std::make_unique<GameSession>(content, std::move(services), nullptr);
  SessionHostHooks hooks;
  hooks.beforeFrame = [this] {
    if (beforeFrame) beforeFrame();
  };
  hooks.afterFrame = [this] {
    if (afterFrame) afterFrame();
  };
  hooks.afterRestart = [this] {
    paused_ = false;
    if (afterRestart) afterRestart();
  };
  hooks.onPause = [this](bool paused) { paused_ = paused; };
  host_ = SessionScriptHost(*session_, RecordingScreenshots(*session_), std::move(hooks));
}

ExploreApp::~ExploreApp() {
  host_.reset();
  session_.reset();
}

double ExploreApp::Seconds() const {
  const HeadlessClock* clock = session_->Platform().headlessClock;
  return clock ? clock->NowUtc().SecondsSince(HeadlessClock::SeededStart()) : 0;
}
