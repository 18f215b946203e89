#pragma once
// CPU particles: emitted from the node's position, moved with scaled time in frame step 5, drawn as
// camera-facing quads. A system plays for `duration` seconds (or loops), and counts as playing
// while it emits or while any particle is alive.

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

struct Particle {
  Vector3 position;  // world units
  Vector3 velocity;  // units per second
  float age = 0;
  float lifetime = 1;
  float size = 0.2f;
  Color color;
};

class ParticleSystem : public ComponentOf<ParticleSystem>, public FrameAdvanced {
 public:
  float duration = 1;  // seconds of emission per play
  bool loop = false;
  bool playOnAwake = false;
  float emissionRate = 20;  // particles per second while emitting
  int burstCount = 0;       // particles emitted at once when play starts
  float startLifetime = 0.8f;
  float startSpeed = 4;
  float startSize = 0.25f;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};  // colour at the end of a particle's life
  float gravityModifier = 0;   // times the physics gravity
  float shapeRadius = 0.3f;    // emission sphere
  Vector3 direction{0, 1, 0};  // main direction; spread mixes in random directions
  float spread = 1;            // 0: along direction only, 1: any direction
  int maxParticles = 200;
  bool worldSpace = true;  // false: particles follow the node
  // Extra tilt of the emission direction, degrees around x then z (weather rain/snow lean).
  Vector3 tilt;

  void Play();
  void Stop();   // stops emitting; live particles finish
  void Clear();  // removes live particles
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  bool IsEmitting() const { return emitting_; }
  const std::vector<Particle>& Particles() const { return particles_; }

  void Advance(float deltaTime, float unscaledDeltaTime) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Emit(int count);
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float playTime_ = 0;
  float emitCarry_ = 0;
};

}  // namespace dashra
