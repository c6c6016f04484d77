/*
 * Puts the particle node and its container under one holder on the field, so that removing the
 * holder takes both away, and lets the container start the emitter after the delay.
 */
#include "level/line_effect.h"

#include "core/particles/particles_container.h"

namespace {

constexpr int kEffectZ = 100;

}  // namespace

engine::Node* AddLineEffect(engine::Node* field, const LineEffect& effect, float delay) {
  auto* container = engine::create<ParticlesContainer>();
  container->Init(effect.name);
  EngParticlesNode* particles = container->node;
  particles->setScale(effect.scale);
  particles->started = false;
  if (particles->instance) {
    particles->instance->SetInheritSize(false);
    particles->instance->SetSize(effect.size.width, effect.size.height);
    // Stopped here so that the emitter stays still until the delayed Start.
    particles->instance->Stop();
  }
  container->runAfter(delay, [particles] { particles->Start(); });

  auto* holder = engine::create<engine::Node>();
  holder->setPosition(effect.middle);
  holder->setRotation(effect.rotation);
  holder->addChild(particles);
  holder->addChild(container);
  field->addChild(holder, kEffectZ);
  return holder;
}
