/*
 * Play restarts the emission timers and may fire a burst; after that Advance turns elapsed time
 * into new particles, integrates the live ones and drops those whose age has reached their
 * lifetime. OnEnable registers the system with the scene, and OnDisable or OnDestroy takes it out.
 * Stop leaves live particles to finish, while OnDisable clears them too, so enabling again needs
 * another Play to emit.
 */
#include "platform/engine/ParticleSystem.hpp"

#include <algorithm>

#include "platform/engine/Node.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Random.hpp"

namespace dashra {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  GetScene().RegisterAdvanced(this);
}

void ParticleSystem::OnDisable() {
  GetScene().UnregisterAdvanced(this);
  emitting_ = false;
  particles_.clear();
}

void ParticleSystem::OnDestroy() {
  GetScene().UnregisterAdvanced(this);
}

void ParticleSystem::Play() {
  emitting_ = true;
  playTime_ = 0;
  emitCarry_ = 0;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() {
  emitting_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  Vector3 origin = worldSpace ? GetNode().Position() : Vector3{};
  Quaternion lean = Quaternion::Euler(tilt.x, 0, tilt.z);
  Vector3 main = (lean * direction).Normalized();
  // Whatever exceeds maxParticles is dropped, not postponed: with 195 alive and a cap of 200, a
  // count of 10 adds 5.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Vector3 randomDir{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    Vector3 dir = (main * (1 - spread) + randomDir.Normalized() * spread).Normalized();
    Vector3 offset =
        Vector3{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)} *
        shapeRadius;
    particles_.push_back({origin + offset, dir * startSpeed, 0, startLifetime, startSize, startColor});
  }
}

void ParticleSystem::Advance(float dt, float) {
  if (emitting_) {
    playTime_ += dt;
    emitCarry_ += emissionRate * dt;
    // The fraction is carried over: at rate 20 and dt 0.02 the carry goes 0.4, 0.8, 1.2, which
    // emits one particle and leaves 0.2.
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    if (n > 0) Emit(n);
    if (!loop && playTime_ >= duration) emitting_ = false;
  }
  Vector3 g = GetScene().Physics().gravity * gravityModifier;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    p.color = Color::Lerp(startColor, endColor, p.lifetime > 0 ? p.age / p.lifetime : 1);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace dashra
