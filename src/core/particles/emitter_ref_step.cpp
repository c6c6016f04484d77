// One step of an effect: its particles age and move, and new ones fall due.

#include <cmath>

#include "core/base/numbers.h"
#include "core/particles/eng_particle_emitter_ref.h"
#include "core/particles/eng_particle_manager.h"
#include "core/particles/layer_step.h"

namespace {

// Emissions a second for each unit of a layer's number.
constexpr float kEmissionRate = 3.1f;

}  // namespace

void engParticleEmitterRef::NextFrame() {
  if (!Precache()) return;
  // Counted before anything else, so the first step after a start is number 1, and all curves read
  // in this step see the same number.
  ++stepCount;
  const bool fading = state == State::Fading;
  if (fading && fadeStep >= fadeLength && particleCount == 0) return Stop();
  // Taken once for all layers, because each call moves the fade on by a step.
  const float fade = fading ? AdvanceFade() : 1;
  for (PSInfo& layer : layers) {
    // Measured before the dead are removed, so particles emitted in one step enter the layer's
    // maximum at the next.
    layer.maxParticleCount = std::max(layer.maxParticleCount, static_cast<int>(layer.particles.size()));
    StepParticles(layer, fade);
    // New particles come after the ageing and first age in the next step. Layers with a single
    // particle got theirs in StartAt.
    if (!layer.system->singleParticle && !fading) EmitDue(layer);
  }
  // Must follow the loop, since EmitDue measures the way from the old value for every layer.
  previousPosition = position;
  quadsDirty = true;
}

float engParticleEmitterRef::AdvanceFade() {
  if (fadeStep >= fadeLength) return 0;
  // After Fade(3) the length is 4 and the steps get 0.75, 0.5, 0.25 and then 0.
  return 1 - static_cast<float>(fadeStep++) / static_cast<float>(fadeLength);
}

void engParticleEmitterRef::StepParticles(PSInfo& layer, float fade) {
  const LayerStep step(*layer.system, stepCount, tintColor);
  size_t alive = 0;
  for (engParticle* particle : layer.particles) {
    if (!step.Age(*particle)) {
      manager->FreeParticle(particle);
      --particleCount;
      continue;
    }
    // Survivors close up in place and keep their order: if B of A, B, C dies, C takes the second
    // slot and the resize below cuts the list to two.
    layer.particles[alive++] = particle;
    step.Animate(*particle, static_cast<int>(layer.frames.size()));
    if (layer.system->singleParticle) {
      step.Follow(*particle, position);
    } else {
      step.Move(*particle);
    }
    step.UpdateLook(*particle);
    int& a = particle->color.a;
    a = std::clamp(layer.system->singleParticle ? TruncateToInt(a * fade) : a, 0, 255);
  }
  layer.particles.resize(alive);
}

void engParticleEmitterRef::EmitDue(PSInfo& layer) {
  const float share = emitter->GetChannel(engParticleEmitter::Channel::Number)->GetValueKf(stepCount);
  const float number = layer.system->number.Get(stepCount) * share;
  // A number of 20 with the other factors at 1 adds 20 * 0.0333 * 3.1 = 2.07: two emissions now,
  // and 0.07 is carried over.
  layer.accumulator += number * kStepSeconds * kEmissionRate * manager->GetParticleCountKoef();
  // An infinite or NaN value would otherwise stay in the sum for good and have no whole part to
  // convert.
  if (!std::isfinite(layer.accumulator)) layer.accumulator = 0;
  if (layer.accumulator <= 1) return;
  const int due = FloorToInt(layer.accumulator);
  layer.accumulator -= std::floor(layer.accumulator);

  // The emissions are spread along the way, so that a fast emitter leaves a line and not a row of puffs.
  const vec2<float> way = position - previousPosition;
  const float length = std::sqrt(way.x * way.x + way.y * way.y);
  for (int i = 0; i < due && emissionTries > 0; ++i) {
    --emissionTries;
    // Four emissions over a way of 100 start at 0, 25, 50 and 75; the end is left to the next
    // step. Without movement there is no direction to divide out.
    EmittShape(&layer, length > 0 ? previousPosition + way / length * (length / due * i) : position);
  }
  // Refilled for the next layer, so that a greedy one cannot starve it.
  emissionTries = kMostEmissionTries;
}

void engParticleEmitterRef::EmittParticle(PSInfo* layer, const vec2<float>& point, float angleOffset) {
  engParticle* particle = manager->AllocateParticle();
  if (!particle) return;
  particle->position = point;
  LayerStep(*layer->system, stepCount, tintColor)
      .Launch(*particle, static_cast<int>(layer->frames.size()), angleOffset);
  particle->color.a = TruncateToInt(alpha * particle->color.a);
  // An effect angle of 90 adds 270, which is a turn by -90.
  particle->rotation += 360 - angle;
  particle->quad = {};  // the last user's image may be gone
  maxParticleCount = std::max(maxParticleCount, ++particleCount);
  layer->particles.push_back(particle);
}

TBaseColor<int> engParticleEmitterRef::GetColor(float t, const engParticleSystem* system) const {
  return LayerStep(*system, stepCount, tintColor).Color(t);
}

int engParticleEmitterRef::GetAlpha(float t, const engParticleSystem* system) const {
  return LayerStep(*system, stepCount, tintColor).Alpha(t);
}
