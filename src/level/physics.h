#pragma once

// What the level adds to Box2D: which bodies collide, the walls, and the two kinds of joint, given as a
// frequency and a damping ratio. For .cpp files only.

#include <box2d/box2d.h>

#include "engine/base/geometry.h"
#include "level/units.h"

inline b2Vec2 ToMetres(engine::Vec2 pixels) {
  return {pixels.x / kPixelsPerMetre, pixels.y / kPixelsPerMetre};
}
inline engine::Vec2 ToPixels(b2Vec2 metres) { return engine::Vec2(metres.x, metres.y) * kPixelsPerMetre; }

// Loose pieces collide with each other and with the walls, placed ones only with the walls, and waiting
// ones with nothing.
class CustomContactFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

// A wall. Its size and centre are in pixels.
b2Body* CreateBox(b2World* world, engine::Size size, engine::Vec2 centre);

struct Pull {
  float frequency;        // Hz, critically damped
  float maxAcceleration;  // m/s², for the body alone
  bool collideWithGround;
};

// Takes hold of a dynamic body at the point of the field where `grip` now is, and pulls that to a target.
b2MouseJoint* CreateMouseJoint(b2Body* ground, b2Body* body, engine::Vec2 grip, const Pull& pull);

// Holds two points together, each in pixels of its body's own space, and the bodies at the same angle.
b2Joint* CreateWeldJoint(b2Body* bodyA, engine::Vec2 anchorA, b2Body* bodyB, engine::Vec2 anchorB);
