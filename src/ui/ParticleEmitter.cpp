/*
 * Moves the particles and decides when new ones are born. Play and, while the emitter runs, Update
 * ask Emit for particles; Emit holds the total to maxParticles and takes its random values from
 * Uniform. Update moves and drops the live ones before it adds new ones, so a newborn first moves
 * on the next step.
 */
#include "ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/Node.h"

namespace ui {

ParticleEmitter::ParticleEmitter() { WantHooks(kUpdate); }

float ParticleEmitter::Uniform(float lo, float hi) {
  // Seeding waits for the first draw because the node, whose id is the default seed, is attached
  // only after construction.
  if (!seeded_) {
    rng_.seed(seed != 0 ? seed : static_cast<uint32_t>(GetNode().Id()));
    seeded_ = true;
  }
  if (!(hi > lo)) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void ParticleEmitter::Play() {
  emitting_ = true;
  elapsed_ = 0;
  streamDebt_ = 0;
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  Emit(burstCount);
}

void ParticleEmitter::Stop() { emitting_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    Particle p;
    const float rad = Uniform(angleMin, angleMax) * std::numbers::pi_v<float> / 180.0f;
    const float speed = Uniform(speedMin, speedMax);
    p.velocity = {std::cos(rad) * speed, std::sin(rad) * speed};
    p.lifetime = std::max(0.001f, Uniform(lifetimeMin, lifetimeMax));
    p.angularSpeed = Uniform(angularSpeedMin, angularSpeedMax);
    particles_.push_back(p);
  }
}

Color ParticleEmitter::ColorOf(const Particle& p) const { return Lerp(startColor, endColor, p.age / p.lifetime); }

float ParticleEmitter::SizeOf(const Particle& p) const {
  return startSize + (endSize - startSize) * (p.age / p.lifetime);
}

void ParticleEmitter::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleEmitter::Update(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularSpeed * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  elapsed_ += dt;
  if (ratePerSecond > 0) {
    // Only the part of the step inside duration counts: with duration 1, 0.95 s elapsed and dt
    // 0.1, 0.05 s is streamed. The fraction of a particle left over carries to the next step, so
    // low rates still emit.
    streamDebt_ += ratePerSecond * std::min(dt, std::max(0.0f, duration - (elapsed_ - dt)));
    const int n = static_cast<int>(streamDebt_);
    streamDebt_ -= static_cast<float>(n);
    Emit(n);
  }
  if (elapsed_ >= duration) emitting_ = false;
}

void ParticleEmitter::OnCloned(const NodeRemap&) {
  particles_.clear();
  emitting_ = false;
  seeded_ = false;
}

}  // namespace ui
