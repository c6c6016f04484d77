/*
 * Ties one effect to a scene node: init fetches and starts an instance, update steps it, and draw
 * lends it the renderer for the length of the call.
 */
#include "core/particles/eng_particles_node.h"

#include "core/particles/eng_particle_manager.h"
#include "core/particles/particle_api.h"

EngParticlesNode* EngParticlesNode::Create(const char* effect) {
  auto* node = engine::create<EngParticlesNode>();
  node->init(effect);
  return node;
}

void EngParticlesNode::init(const char* effect) { initWithCustomManger(CParticleAPI::g_manager, effect); }

void EngParticlesNode::initWithCustomManger(engParticleManager* manager, const char* effect) {
  instance = manager ? manager->GetEmitterRef(effect) : nullptr;
  if (!instance) return;
  instance->Precache();
  instance->StartAt(0, 0);
  scheduleUpdate();
}

void EngParticlesNode::Start() {
  if (instance) instance->Start();
  started = true;
}

void EngParticlesNode::update(float dt) {
  if (instance) instance->Update(dt);
}

void EngParticlesNode::draw(engine::Renderer& renderer, const engine::Transform& transform) {
  if (!instance) return;
  // Draw takes no arguments, so the target is passed through these statics; the pointer is cleared
  // afterwards because the renderer is lent for this call.
  CParticleAPI::renderer = &renderer;
  CParticleAPI::transform = transform;
  instance->Draw();
  CParticleAPI::renderer = nullptr;
}

void EngParticlesNode::setOpacity(uint8_t value) {
  Node::setOpacity(value);
  // The effect takes 0 to 1, so an opacity of 51 becomes 0.2.
  if (instance) instance->SetAlpha(value / 255.0f);
}
