#pragma once

// The scene node that shows one particle effect. It advances the effect every frame, draws it in its own
// space and gives it its opacity. For an effect that cannot be loaded it stays empty and does nothing.

#include <memory>

#include "core/particles/eng_particle_emitter_ref.h"
#include "engine/scene/node.h"

class engParticleManager;

class EngParticlesNode : public engine::Node {
 public:
  // A new node on which init(effect) has run.
  static EngParticlesNode* Create(const char* effect);

  using Node::init;
  // Loads the effect and starts it at the node's origin, but leaves `started` clear.
  void init(const char* effect);
  void initWithCustomManger(engParticleManager* manager, const char* effect);

  // Starts the effect again from nothing, and sets `started`.
  void Start();

  void update(float dt) override;
  void draw(engine::Renderer& renderer, const engine::Transform& transform) override;
  void setOpacity(uint8_t value) override;

  std::unique_ptr<engParticleEmitterRef> instance;  // null without an effect
  bool started = false;                             // the users' own note; the node never reads it
};
