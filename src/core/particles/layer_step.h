#pragma once

// What happens to the particles of one layer at one step of its effect: their birth, motion and colour. It
// reads the curves that all of them share once, when it is made.

#include "core/particles/emitter/eng_particle_emitter.h"
#include "core/particles/particle_pool.h"

class LayerStep {
 public:
  LayerStep(const engParticleSystem& system, int step, TBaseColor3<int> tint);

  // Sets a particle up at its place; `angleOffset` turns its direction, in degrees.
  void Launch(engParticle& particle, int frameCount, float angleOffset) const;
  // False when the particle's life is over.
  bool Age(engParticle& particle) const;
  void Animate(engParticle& particle, int frameCount) const;
  // Move is for an ordinary particle, and Follow for a single one, which stays on the emitter.
  void Move(engParticle& particle) const;
  void Follow(engParticle& particle, vec2<float> emitterPosition) const;
  // Size, rotation and colour.
  void UpdateLook(engParticle& particle) const;

  // At a fraction of a particle's life.
  TBaseColor<int> Color(float t) const;
  int Alpha(float t) const;

 private:
  float Factor(engParticleEmitter::Channel channel) const;
  void BeginLife(engParticle& particle, int lifeOfSingle) const;
  vec2<float> DrawBaseSize() const;
  vec2<float> SizeOf(const engParticle& particle) const;
  TBaseColor<int> FirstColor() const;
  float FirstRotation(float direction) const;
  bool HasOwnAlpha() const;

  const engParticleSystem& system;
  int step;
  TBaseColor3<int> tint;
  float zoom = Factor(engParticleEmitter::Channel::Zoom);
  float size = Factor(engParticleEmitter::Channel::Size);
  float velocity = Factor(engParticleEmitter::Channel::Velocity);
  float weight = Factor(engParticleEmitter::Channel::Weight);
  float spin = Factor(engParticleEmitter::Channel::Spin);
  float motionRand = Factor(engParticleEmitter::Channel::MotionRand);
  float tintStrength = Factor(engParticleEmitter::Channel::TintStrength);
  float visibility = system.visibility.GetValueKf(step) * Factor(engParticleEmitter::Channel::Visibility);
};
