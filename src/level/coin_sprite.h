#pragma once

// A coin that leaves a trail of sparks behind it as it moves. The trail is a node of its own, which the
// coin's user adds beside the coin, so that the sparks stay where they were dropped.

#include "engine/scene/sprite.h"

class EngParticlesNode;

class CoinSprite : public engine::Sprite {
 public:
  CoinSprite();

  void Init();
  void update(float dt) override;

  engine::Ref<EngParticlesNode> trail;  // null until Init

 protected:
  ~CoinSprite() override;
};
