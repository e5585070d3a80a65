/*
 * Counts time while its node runs and switches the node off when the effect's length is reached.
 * The length is read from the emitter at the first update, not on enabling, so later changes to
 * the emitter are not noticed.
 */
#include "playfield/ParticleTimerDeactivate.h"

#include "ui/Node.h"
#include "ui/ParticleEmitter.h"

ParticleTimerDeactivate::ParticleTimerDeactivate() { WantHooks(kUpdate); }

void ParticleTimerDeactivate::StartUp() {
  started_ = true;
  if (ui::Node* n = particleSystem.Get())
    if (const ui::ParticleEmitter* e = n->Get<ui::ParticleEmitter>()) duration = e->duration + e->lifetimeMax;
  ElapsedTime = 0;
}

void ParticleTimerDeactivate::OnEnable() {
  ElapsedTime = 0;
  OnStart.Invoke();
}

void ParticleTimerDeactivate::Update(float dt) {
  // Start-up runs before the first step, once the effect has been assigned.
  if (!started_) StartUp();
  ElapsedTime += dt;
  if (ElapsedTime >= duration) OnClickComplete();
}

void ParticleTimerDeactivate::OnClickComplete() {
  // Cleared and switched off before the listeners are told, so a listener may switch the node on
  // again.
  ElapsedTime = 0;
  GetNode().SetActive(false);
  OnComplete.Invoke();
}

void ParticleTimerDeactivate::OnCloned(const ui::NodeRemap& remap) {
  particleSystem = remap.Map(particleSystem);
  OnStart.Clear();
  OnComplete.Clear();
  started_ = false;
}
