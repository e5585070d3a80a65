#pragma once
// The game as a headless run builds it (the desktop services on a data folder, a clock
// that runs with the frames, the recording canvas), in this process, so the robot
// explorer can look inside after every step. Its script host takes the same commands as
// `wordsearch --headless --script`, restart and away included.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Catalog.h"
#include "frontend/GameSession.h"
#include "frontend/HeadlessScript.h"

class ExploreApp {
 public:
  // dataFolder must exist; every restart opens it again.
  ExploreApp(const catalog::Catalog& content, uint64_t seed, std::string dataFolder);
  ~ExploreApp();
  ExploreApp(const ExploreApp&) = delete;
  ExploreApp& operator=(const ExploreApp&) = delete;

  bool Ok() const { return session_ != nullptr; }
  Game& GetGame() { return session_->GetGame(); }
  ScriptHost& Host() { return *host_; }
  // Game seconds since the session began (restarts included).
  double Seconds() const;
  const std::string& DataFolder() const { return dataFolder_; }
  bool Paused() const { return paused_; }

  std::function<void()> beforeFrame;
  std::function<void()> afterFrame;
  std::function<void()> afterRestart;

 private:
  std::string dataFolder_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<GameScriptHost> host_;
  bool paused_ = false;
};
