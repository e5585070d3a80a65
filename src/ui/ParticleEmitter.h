#pragma once
// A small particle effect: bursts (and optionally a steady stream) of particles that fly
// off the node's pivot with a random speed and direction, fall under gravity, and change
// colour and size over their life. Stepped every frame; drawn by the renderer.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ui/Color.h"
#include "ui/Component.h"
#include "ui/Geometry.h"

namespace ui {

struct Particle {
  Vec2 position{};  // from the node's pivot, in the node's frame
  Vec2 velocity{};  // pixels per second
  float age = 0;
  float lifetime = 1;
  float rotation = 0;       // degrees
  float angularSpeed = 0;   // degrees per second
};

class ParticleEmitter : public ComponentOf<ParticleEmitter> {
 public:
  ParticleEmitter();

  int burstCount = 20;      // particles emitted by each Play
  float ratePerSecond = 0;  // then a stream of this many per second for `duration`
  float duration = 1;       // seconds the emitter runs after Play
  int maxParticles = 200;
  float speedMin = 100, speedMax = 300;
  // Directions in degrees, clockwise from the +x axis (y is down, so -90 is up).
  float angleMin = 0, angleMax = 360;
  float lifetimeMin = 0.5f, lifetimeMax = 1;
  Vec2 gravity{0, 600};
  float angularSpeedMin = 0, angularSpeedMax = 0;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  float startSize = 24, endSize = 8;
  std::string picture;  // empty: round dots of colour
  bool playOnEnable = false;
  uint32_t seed = 0;  // 0: seeded from the node id, so copies differ

  void Play();   // restarts: a burst now, then the stream
  void Stop();   // no new particles; the live ones fly on
  void Clear();  // removes every particle
  bool IsEmitting() const { return emitting_; }
  // Emitting or particles still alive.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void OnEnable() override;
  void Update(float dt) override;
  void OnCloned(const NodeRemap&) override;

 private:
  void Emit(int count);
  float Uniform(float lo, float hi);

  std::vector<Particle> particles_;
  std::mt19937 rng_;
  bool seeded_ = false;
  bool emitting_ = false;
  float elapsed_ = 0;
  float streamDebt_ = 0;
};

}  // namespace ui
