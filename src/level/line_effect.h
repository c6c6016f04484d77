#pragma once

// Particle effects that are emitted along a line of the board: the side of a piece, or of the picture.

#include "engine/scene/node.h"

struct LineEffect {
  const char* name;
  engine::Vec2 middle;
  float rotation;     // clockwise degrees
  engine::Size size;  // of the emitter, before `scale`
  float scale;
};

// Adds the effect to the field and starts it after a delay. It goes when the returned node is removed.
engine::Node* AddLineEffect(engine::Node* field, const LineEffect& effect, float delay);
