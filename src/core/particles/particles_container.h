#pragma once

// A sprite that an effect follows, such as a flying coin with its trail. After Init the caller adds the
// sprite and `node` to one parent: the emitter then keeps to the sprite and leaves its particles behind.

#include <string>

#include "core/particles/eng_particles_node.h"
#include "engine/scene/sprite.h"

class ParticlesContainer : public engine::Sprite {
 public:
  // Creates `node` and starts its effect.
  void Init(const std::string& effect);
  // Removes the effect's node and the sprite from their parents.
  void KillMe();

  void update(float dt) override;

  engine::Ref<EngParticlesNode> node;  // null until Init
};
