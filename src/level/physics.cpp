/*
 * Builds the level's Box2D bodies and joints from sizes and points in pixels, and decides which
 * bodies collide by the pieces that their user data points to.
 */
#include "level/physics.h"

#include <cmath>

#include "level/puzzle_region.h"

using engine::Vec2;

namespace {

constexpr float kWeldFrequency = 10;  // Hz
constexpr float kWeldDampingRatio = 5;
constexpr float kFullTurn = 2 * b2_pi;

}  // namespace

bool CustomContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const PuzzleRegion* a = PuzzleRegion::FromBody(fixtureA->GetBody());
  const PuzzleRegion* b = PuzzleRegion::FromBody(fixtureB->GetBody());
  if ((a && a->inNewZone) || (b && b->inNewZone)) return false;
  // Against a wall one of the two is null, so even a placed piece collides with it.
  return !(a && b && (a->isPlaced || b->isPlaced));
}

b2Body* CreateBox(b2World* world, engine::Size size, Vec2 centre) {
  const b2BodyDef definition;
  b2Body* body = world->CreateBody(&definition);
  const b2Vec2 half = ToMetres(size.center());
  b2PolygonShape shape;
  // The body itself stays at the origin, static by default; the shape carries the centre.
  shape.SetAsBox(half.x, half.y, ToMetres(centre), 0);
  body->CreateFixture(&shape, 0);
  return body;
}

b2MouseJoint* CreateMouseJoint(b2Body* ground, b2Body* body, Vec2 grip, const Pull& pull) {
  b2MouseJointDef definition;
  definition.bodyA = ground;
  definition.bodyB = body;
  definition.collideConnected = pull.collideWithGround;
  // Box2D takes the first target as the grip on the body, and pulls that point to later targets.
  definition.target = ToMetres(grip);
  // Scaled by mass, so that heavy and light pieces are pulled alike.
  definition.maxForce = pull.maxAcceleration * body->GetMass();
  b2LinearStiffness(definition.stiffness, definition.damping, pull.frequency, 1, ground, body);
  body->SetAwake(true);
  return static_cast<b2MouseJoint*>(body->GetWorld()->CreateJoint(&definition));
}

// With A at 0 and B at 6.2 radians the difference rounds to one turn, so the weld turns B on by
// 0.08 rather than back by 6.2.
b2Joint* CreateWeldJoint(b2Body* bodyA, Vec2 anchorA, b2Body* bodyB, Vec2 anchorB) {
  b2WeldJointDef definition;
  definition.bodyA = bodyA;
  definition.bodyB = bodyB;
  definition.localAnchorA = ToMetres(anchorA);
  definition.localAnchorB = ToMetres(anchorB);
  // Bodies count whole turns, which the weld must not try to unwind.
  definition.referenceAngle = kFullTurn * std::round((bodyB->GetAngle() - bodyA->GetAngle()) / kFullTurn);
  b2AngularStiffness(definition.stiffness, definition.damping, kWeldFrequency, kWeldDampingRatio, bodyA,
                     bodyB);
  return bodyA->GetWorld()->CreateJoint(&definition);
}
