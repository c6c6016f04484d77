/*
 * Starts an effect for a sprite and moves the effect's instance to the sprite's position at each
 * scheduled update.
 */
#include "core/particles/particles_container.h"

void ParticlesContainer::Init(const std::string& effect) {
  node = EngParticlesNode::Create(effect.c_str());
  node->Start();
  scheduleUpdate();
}

void ParticlesContainer::KillMe() {
  if (node) node->removeFromParent();
  removeFromParent();
}

void ParticlesContainer::update(float /*dt*/) {
  if (node && node->instance) node->instance->MoveTo(getPositionX(), getPositionY());
}
