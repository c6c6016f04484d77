// An effect's life: its states, its place, and its ties to the emitter.

#include "core/particles/eng_particle_emitter_ref.h"

#include <limits>

#include "core/particles/emitter/eng_particle_emitter.h"
#include "core/particles/eng_particle_manager.h"

namespace {

// Half a minute. The steps are all taken within one frame, so a file may not ask for any number.
constexpr int kMostPreloadedSteps = 900;

}  // namespace

engParticleEmitterRef::engParticleEmitterRef(engParticleEmitter* source)
    : emitter(source), manager(source ? source->Manager() : nullptr) {
  // Without a source the instance stays invalid and without layers, and Release then does nothing.
  if (!emitter) return;
  valid = true;
  tintColor = emitter->GetTintColor();
  UpdatePS();
  emitter->AddRef(this);
}

engParticleEmitterRef::~engParticleEmitterRef() { Release(); }

void engParticleEmitterRef::Release() {
  // Makes a second call harmless, such as the destructor's after an explicit release.
  if (!valid) return;
  valid = false;
  Stop();
  Uncache();
  // Stop returns early on a stopped effect, which can still hold particles from a direct
  // EmittParticle call, so they are freed here as well.
  FreeParticles();
  layers.clear();
  if (emitter) emitter->RemoveRef(this);
}

void engParticleEmitterRef::UpdatePS() {
  Stop();
  // The particles must go back to the pool before the layers are cleared, as the layers hold the
  // pointers needed to free them.
  FreeParticles();
  layers.clear();
  if (!emitter) return;
  for (int i = 0; i < emitter->GetPSCount(); ++i) layers.emplace_back().system = emitter->GetPS(i);
  UpdatePSImages();
}

void engParticleEmitterRef::StartAt(vec2<float> point) {
  // Checked before Stop, so a failure leaves a running effect as it was.
  if (!Precache()) return;
  Stop();
  state = State::Running;
  // Both are set, so the first step does not draw a line of emissions from the old place.
  position = previousPosition = point;
  stepCount = 0;
  elapsedTime = lastStepTime = 0;
  for (PSInfo& layer : layers) {
    // The one particle of such a layer is made here, because NextFrame does not emit for it.
    if (layer.system->singleParticle) EmittParticle(&layer, position, 0);
  }
  for (int i = 0; i < std::min(emitter->GetFramesToPreload(), kMostPreloadedSteps); ++i) NextFrame();
  // Needed even without preloaded steps, since emitting a particle does not mark the quads dirty.
  UpdateQuads();
}

void engParticleEmitterRef::Stop() {
  if (state == State::Stopped) return;
  state = State::Stopped;
  fadeStep = 0;
  FreeParticles();
}

void engParticleEmitterRef::FreeParticles() {
  particleCount = maxParticleCount = 0;
  for (PSInfo& layer : layers) {
    for (engParticle* particle : layer.particles) manager->FreeParticle(particle);
    layer.particles.clear();
    layer.maxParticleCount = 0;
  }
}

void engParticleEmitterRef::Fade(int steps) {
  if (state == State::Stopped) return;
  state = State::Fading;
  // The cap leaves room for the added one, so the largest int does not overflow. With zero or
  // fewer steps the first factor is already 0.
  fadeLength = std::min(steps, std::numeric_limits<int>::max() - 1) + 1;
  // Starting at 1 also marks the fade as begun, which SetPaused reads to resume in the right
  // state.
  fadeStep = 1;
}

void engParticleEmitterRef::SetPaused(bool paused) {
  if (state == State::Stopped) return;
  if (paused) {
    state = State::Paused;
  } else if (state == State::Paused) {
    state = fadeStep > 0 ? State::Fading : State::Running;
  }
}

void engParticleEmitterRef::Update(float seconds) {
  if (state == State::Stopped || state == State::Paused) return;
  elapsedTime += seconds;
  if (elapsedTime - lastStepTime > kStepSeconds) {
    NextFrame();
    // The surplus is dropped, not saved up: frames of 0.05 seconds give 20 steps a second, and the
    // effect runs slower.
    lastStepTime = elapsedTime;
  }
  if (std::exchange(quadsDirty, false)) UpdateQuads();
}

int engParticleEmitterRef::GetParticleCount(int layer) const {
  if (layer < 0) return particleCount;
  return layer < std::ssize(layers) ? static_cast<int>(layers[layer].particles.size()) : 0;
}

int engParticleEmitterRef::GetMaxParticleCount(int layer) const {
  if (layer < 0) return maxParticleCount;
  return layer < std::ssize(layers) ? layers[layer].maxParticleCount : 0;
}

void engParticleEmitterRef::Transpose(vec2<float> offset) {
  if (offset == vec2<float>::ZERO) return;
  position += offset;
  // Moved as well, or the next step would take the jump for a way and spread emissions along it.
  previousPosition += offset;
  for (const PSInfo& layer : layers) {
    for (engParticle* particle : layer.particles) {
      particle->position += offset;
      // The finished quads shift with their particles, so they need no rebuilding.
      particle->quad += offset;
    }
  }
}

void engParticleEmitterRef::SetAlpha(float value) {
  if (value == alpha) return;
  alpha = value;
  quadsDirty = true;
}

void engParticleEmitterRef::SetAngle(float degrees) {
  if (degrees == angle) return;
  angle = degrees;
  transformDirty = true;
}

void engParticleEmitterRef::SetScale(vec2<float> value) {
  if (value == scale) return;
  const vec2<float> spread = vec2<float>::IDENTITY + value - scale;
  scale = value;
  transformDirty = true;
  for (const PSInfo& layer : layers) {
    for (engParticle* particle : layer.particles) {
      const vec2<float> away = particle->position - position;
      particle->position = position + vec2<float>(spread.x * away.x, spread.y * away.y);
    }
  }
}

// Uses the given angle and factors, not the effect's own, and moves nothing because the offset is
// empty.
vec2<float> engParticleEmitterRef::RotateAndScale(vec2<float> v, float degrees, vec2<float> factors) const {
  return matrix3::Transform({}, degrees, factors).Multiply(v);
}
