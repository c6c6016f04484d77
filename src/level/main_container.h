#pragma once

// The field: all of the board that zooms and pans. Over it the physics world draws its shapes, if a
// developer has given the world a debug drawer.

#include "engine/scene/node.h"

class b2World;

class MainContainer : public engine::Node {
 public:
  void draw(engine::Renderer& renderer, const engine::Transform& transform) override;

  b2World* world = nullptr;
};
