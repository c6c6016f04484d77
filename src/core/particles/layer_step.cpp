/*
 * Applies one step of an effect to the particles of a layer, which the caller hands in one at a
 * time; no method changes the object itself. Launch gives a particle base values of its own, and
 * the later calls multiply them by a curve at the particle's life fraction and by the emitter's
 * factor for the step. Age moves that fraction on, so it has to run before Move and UpdateLook if
 * they are to see the new age. UpdateLook may also turn a particle to the direction that Move left
 * in it.
 */
#include "core/particles/layer_step.h"

#include <cmath>

#include "core/base/numbers.h"
#include "core/base/platform.h"

using particles::kLastGradientEntry;
using Channel = engParticleEmitter::Channel;
using AlphaType = engParticleSystem::AlphaType;
using AngleType = engParticleSystem::AngleType;
using ColorType = engParticleSystem::ColorType;

namespace {

// From the units of the emitter file to those of one step.
constexpr float kSizeUnit = 0.0073333336f;
constexpr float kVelocityUnit = 0.016666668f;
constexpr float kWeightUnit = 0.0033333336f;
constexpr float kSpinUnit = 0.33333334f;
constexpr float kMotionRandUnit = 0.33333334f;

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kLeastRandomPush = 0.1f;
constexpr int kSlowestFrameSteps = 20;
// Steps that a single particle lives when its layer gives it no life.
constexpr int kFirstEndlessLife = 100'000;
constexpr int kRenewedEndlessLife = 1'000'000;

vec2<float> Heading(float degrees) {
  return {std::cos(degrees * kRadiansPerDegree), std::sin(degrees * kRadiansPerDegree)};
}

int ClampedEntry(int entry) { return std::clamp(entry, 0, kLastGradientEntry); }

// A negative repeat runs through the table backwards.
int WrappedEntry(int64_t entry) {
  // The remainder takes the sign of `entry`, so -1 stays -1 and becomes kLastGradientEntry - 1.
  // The last entry itself is never returned, because a full run starts again at 0.
  const auto rest = static_cast<int>(entry % kLastGradientEntry);
  return rest < 0 ? rest + kLastGradientEntry : rest;
}

}  // namespace

// The factors in the header are initialised after these members, in the order of declaration, and
// Factor reads `system` and `step`. Declared above those two, the factors would be computed from
// unset members.
LayerStep::LayerStep(const engParticleSystem& system, int step, TBaseColor3<int> tint)
    : system(system), step(step), tint(tint) {}

float LayerStep::Factor(Channel channel) const {
  return system.emitter->GetChannel(channel)->GetValueKf(step);
}

// The order of the random draws is part of how an effect looks.
void LayerStep::Launch(engParticle& particle, int frameCount, float angleOffset) const {
  // This comes first because SizeOf below reads the life fraction that it resets.
  BeginLife(particle, kFirstEndlessLife);
  particle.frame = system.randomStartFrame && frameCount >= 2 ? Platform::rand_int() % frameCount : 0;
  particle.frameTimer = 0;
  particle.baseSize = DrawBaseSize();
  particle.size = SizeOf(particle);
  particle.weight = system.weight.GetMid(step);
  particle.spin = system.spin.GetMid(step);
  particle.motionRandomness = system.motionRand.GetMid(step);

  // With no offset and no range, an emission angle of 90 gives 270, whose heading is (0, -1). Move
  // turns y over, so the particle rises.
  particle.direction = angleOffset + 360 - system.emitter->GetChannel(Channel::EmissionAngle)->Get(step);
  particle.direction += system.emitter->GetChannel(Channel::EmissionRange)->GetMid(step);
  const float speed = system.velocity.GetMid(step) * system.velocity.GetKf(0) * velocity;
  particle.velocity = Heading(particle.direction) * speed;
  particle.fall = 0;

  particle.color = FirstColor();
  if (HasOwnAlpha()) particle.color.a = Alpha(0);
  particle.rotation = FirstRotation(particle.direction);
}

// A life of 3 gives true, true and then false, with the fraction at about 1/3 and 2/3, so it stops
// one lifeStep short of 1. A single particle starts a new life instead of ending.
bool LayerStep::Age(engParticle& particle) const {
  if (particle.life > 1) {
    --particle.life;
    particle.lifeFraction += particle.lifeStep;
    return true;
  }
  if (system.singleParticle) BeginLife(particle, kRenewedEndlessLife);
  return system.singleParticle;
}

void LayerStep::Animate(engParticle& particle, int frameCount) const {
  if (!system.animated) return;
  // A speed of 15 shows each frame for 5 steps, and 19 or more changes it at every step. The
  // 64-bit difference cannot overflow, whatever the speed.
  if (++particle.frameTimer >= int64_t{kSlowestFrameSteps} - system.animationSpeed) {
    ++particle.frame;
    particle.frameTimer = 0;
  }
  if (particle.frame >= frameCount) particle.frame = 0;
}

void LayerStep::Move(engParticle& particle) const {
  const float t = particle.lifeFraction;
  const float push =
      motionRand * particle.motionRandomness * system.motionRand.GetKf(t) * zoom * kMotionRandUnit;
  if (std::abs(push) > kLeastRandomPush) {
    particle.velocity += Heading(particle.direction + Platform::rand_float() * 360 - 180) * push;
  }
  // The fall is kept apart from the velocity so that the velocity's curve and factor do not scale
  // it.
  particle.fall += weight * (particle.weight * system.weight.GetKf(t)) * zoom * kWeightUnit;

  vec2<float> way = particle.velocity * system.velocity.GetKf(t) * velocity * zoom * kVelocityUnit;
  way.y += particle.fall;
  particle.position += {way.x, -way.y};
  // A particle at rest keeps its direction.
  if (const float length = std::sqrt(way.x * way.x + way.y * way.y); length > 0) {
    particle.direction = std::acos(std::clamp(way.x / length, -1.0f, 1.0f)) * kDegreesPerRadian;
  }
}

void LayerStep::Follow(engParticle& particle, vec2<float> emitterPosition) const {
  particle.position = emitterPosition;
  particle.baseSize = DrawBaseSize();
  particle.spin = system.spin.Get(step);
}

void LayerStep::UpdateLook(engParticle& particle) const {
  const float t = particle.lifeFraction;
  particle.size = SizeOf(particle);
  if (system.angleType == AngleType::Align && system.keepAlign) {
    particle.rotation = particle.direction + system.specify;
  } else {
    particle.rotation += particle.spin * system.spin.GetKf(t) * spin * kSpinUnit;
  }
  // Color sets an alpha too, taken from the colour's entry, so the layer's own alpha has to be
  // written after it. With any other colour type the colour from Launch stays.
  if (system.colorType == ColorType::OverLife) particle.color = Color(t);
  if (HasOwnAlpha()) particle.color.a = Alpha(t);
}

TBaseColor<int> LayerStep::Color(float t) const {
  // With a repeat of 1 the table runs twice over a life, so t = 0.75 lands about half way through
  // the second run. The 64-bit product keeps a large repeat from overflowing.
  const int unrepeated = FloorToInt(t * kLastGradientEntry);
  const int entry =
      system.repeat == 0 ? ClampedEntry(unrepeated) : WrappedEntry(unrepeated * (int64_t{system.repeat} + 1));
  const auto tinted = [this](int own, int tintChannel) {
    // A strength of 0.25 turns an own 200 and a tint of 100 into 175.
    return tintStrength > 0 ? TruncateToInt((1 - tintStrength) * own + tintStrength * tintChannel) : own;
  };
  const TBaseColor3<int> own = system.colorGradient.Get(entry);
  const int alpha = TruncateToInt(visibility * system.alphaGradient.Get(entry));
  return TBaseColor<int>(tinted(own.r, tint.r), tinted(own.g, tint.g), tinted(own.b, tint.b), alpha).Clamp();
}

int LayerStep::Alpha(float t) const {
  const float x = t * kLastGradientEntry;
  const bool repeats = system.alphaType == AlphaType::Repeated && system.repeat >= 1;
  const int entry =
      repeats ? WrappedEntry(FloorToInt(x * (system.repeat + 1.0f))) : ClampedEntry(FloorToInt(x));
  return std::clamp(TruncateToInt(visibility * system.alphaGradient.Get(entry)), 0, 255);
}

void LayerStep::BeginLife(engParticle& particle, int lifeOfSingle) const {
  particle.life = FloorToInt(2 * (system.life.Get(step) * Factor(Channel::Life)));
  // Only a life of exactly 0 is replaced; a negative one stays and ends at the next Age.
  if (particle.life == 0 && system.singleParticle) particle.life = lifeOfSingle;
  particle.lifeFraction = 0;
  particle.lifeStep = particle.life > 0 ? 1.0f / particle.life : 0;
}

vec2<float> LayerStep::DrawBaseSize() const {
  const float x = system.size.Get(step);
  return {x, system.uniformSize ? x : system.sizeY.Get(step)};
}

vec2<float> LayerStep::SizeOf(const engParticle& particle) const {
  return particle.baseSize * system.size.GetKf(particle.lifeFraction) * size * zoom * kSizeUnit;
}

TBaseColor<int> LayerStep::FirstColor() const {
  const auto& keys = system.colorGradient.keys;
  switch (system.colorType) {
    case ColorType::OverLife:
      return Color(0);
    case ColorType::RandomPoint:
      return Color(Platform::rand_float() * (keys.empty() ? 0 : keys.back().time));
    case ColorType::RandomKey:
      return Color(keys.empty() ? 0 : keys[Platform::rand_int() % keys.size()].time);
  }
  // The remaining colour types start white and untinted, with the alpha of the first entry.
  return {255, 255, 255, Color(0).a};
}

float LayerStep::FirstRotation(float direction) const {
  switch (system.angleType) {
    case AngleType::Align:
      return direction + system.specify;
    case AngleType::Random:
      return Platform::rand_float() * system.range + system.offset;
    case AngleType::Specify:
      return system.specify;
  }
  return 0;
}

bool LayerStep::HasOwnAlpha() const {
  return system.alphaType == AlphaType::OverLife || system.alphaType == AlphaType::Repeated;
}
