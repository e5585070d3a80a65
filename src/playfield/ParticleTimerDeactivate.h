#pragma once
// Switches its own object off once its particle effect has run its course (the run time
// plus the longest particle life, so the last particles can live out), and reports the
// start and the end.
#include "ui/Action.h"
#include "ui/Component.h"
#include "ui/NodeHandle.h"

class ParticleTimerDeactivate : public ui::ComponentOf<ParticleTimerDeactivate> {
 public:
  ParticleTimerDeactivate();

  float duration = 1;               // seconds; replaced at start-up when a particle effect is set
  ui::NodeHandle particleSystem;    // optional node with a ui::ParticleEmitter
  ui::Action OnStart;
  ui::Action OnComplete;
  float ElapsedTime = 0;

  // Ends the effect at once.
  void OnClickComplete();

  void OnEnable() override;
  void Update(float dt) override;
  void OnCloned(const ui::NodeRemap& remap) override;

 private:
  void StartUp();
  bool started_ = false;
};
