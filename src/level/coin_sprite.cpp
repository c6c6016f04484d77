/*
 * Shows the coin's picture, starts its particle trail and, on each update, moves the trail's
 * instance to the coin's position.
 */
#include "level/coin_sprite.h"

#include "core/particles/eng_particles_node.h"

CoinSprite::CoinSprite() = default;
CoinSprite::~CoinSprite() = default;

void CoinSprite::Init() {
  initWithFile("gfx/ui/icons/coin.png");
  trail = EngParticlesNode::Create("coin_trail");
  trail->Start();
  scheduleUpdate();
}

void CoinSprite::update(float) {
  if (trail->instance) trail->instance->MoveTo(getPositionX(), getPositionY());
}
