/*
 * Keeps three views of a piece in step: its cell in the picture, its node and shadow, and its
 * Box2D body in the field. The vertices must be filled, as TransposeVertices does, before
 * InitPhysics builds the body from them and notes Box2D's corner order for GetRealEdges.
 * SyncSprite then carries the body's movement to the node. UpdateRealPoints stores the corners
 * from which real edges and bounds are read, so these are as old as its last call. A join is noted
 * on both of its pieces, and is made and ended for both together.
 */
#include "level/puzzle_region.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/base/log.h"
#include "engine/scene/draw_node.h"
#include "level/physics.h"
#include "ui/mox_shared_settings.h"

using engine::Ease;
using engine::Rect;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr float kDensity = 70;
constexpr float kLinearDamping = 2;
constexpr float kSameCorner = 1;       // pixels
constexpr float kWeldReach = 50;       // pixels between the corners that a weld draws together
constexpr float kLiftedShadow = 1.5f;  // times the usual offset
constexpr Vec2 kFarAway{100 * kPixelsPerMetre, 100 * kPixelsPerMetre};
constexpr engine::Color3 kFlashTint{200, 200, 200};

// By the even-odd rule.
bool Encloses(std::span<const Vec2> polygon, Vec2 point) {
  bool inside = false;
  // With an empty outline the loop does not run, so the wrapped value of j is not used.
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vec2 a = polygon[i];
    const Vec2 b = polygon[j];
    // A side counts only if its ends fall on different sides of the point's height. A corner at
    // that height is thus not counted twice in passing, and a level side never gets to the
    // division, which would be by zero.
    if ((point.y <= a.y) != (point.y <= b.y) &&
        point.x <= a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
      inside = !inside;
    }
  }
  return inside;
}

Rect BoundsOf(const PuzzleRegion::Corners& corners) {
  const auto [left, right] = std::ranges::minmax(corners, {}, &Vec2::x);
  const auto [bottom, top] = std::ranges::minmax(corners, {}, &Vec2::y);
  return {left.x, bottom.y, right.x - left.x, top.y - bottom.y};
}

int NextCorner(int corner) { return (corner + 1) % PuzzleRegion::kSides; }

PuzzleRegion::Edges EdgesOf(const PuzzleRegion::Corners& corners, const PuzzleRegion* owner) {
  PuzzleRegion::Edges edges;
  for (int k = 0; k < PuzzleRegion::kSides; ++k) edges[k] = {corners[k], corners[NextCorner(k)], owner};
  return edges;
}

bool AnyMeet(const PuzzleRegion::Edges& edges, const PuzzleRegion::Edges& others, float tolerance) {
  return std::ranges::any_of(edges, [&](const EdgeLine& edge) {
    return std::ranges::any_of(others, [&](const EdgeLine& other) { return edge.Meets(other, tolerance); });
  });
}

// Relies on the body having the single polygon that InitPhysics gives it.
const b2PolygonShape& ShapeOf(const b2Body* body) {
  return *static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
}

engine::ActionPtr PopToFullSize() {
  return act::sequence(act::scaleTo(0.2f, 1.1f, Ease::SineOut), act::scaleTo(0.1f, 1, Ease::SineOut));
}

}  // namespace

bool EdgeLine::Meets(const EdgeLine& other, float tolerance) const {
  const auto near = [tolerance](Vec2 p, Vec2 q) { return p.distanceTo(q) <= tolerance; };
  return (near(a, other.a) && near(b, other.b)) || (near(a, other.b) && near(b, other.a));
}

// For 350 and 10 the difference is 340, its remainder is -20, and the result is 20.
float AngleBetween(float degrees, float otherDegrees) {
  return std::abs(std::remainder(degrees - otherDegrees, 360.0f));
}

PuzzleRegion::PuzzleRegion() { SetLifted(false); }
PuzzleRegion::~PuzzleRegion() = default;

PuzzleRegion* PuzzleRegion::FromBody(b2Body* body) {
  return reinterpret_cast<PuzzleRegion*>(body->GetUserData().pointer);
}

// Needs homePos and srcVertices to be set.
void PuzzleRegion::TransposeVertices() {
  std::ranges::transform(srcVertices, vertices.begin(), [this](Vec2 corner) { return corner - homePos; });
}

bool PuzzleRegion::IsPointInPoly(Vec2 point) const {
  return Encloses(hitOutline, point) || Encloses(vertices, point);
}

bool PuzzleRegion::IsPointInPolyForSrcPic(Vec2 point) const { return Encloses(srcVertices, point); }

PuzzleRegion::Edges PuzzleRegion::GetEdges() const { return EdgesOf(srcVertices, this); }

PuzzleRegion::Edges PuzzleRegion::GetRealEdges() const {
  Corners corners;
  // Goes from Box2D's corner order back to the piece's own, so that side k is the same side here
  // as in GetEdges.
  for (int k = 0; k < kSides; ++k) corners[k] = realPoints[bodyVertexIndex[k]];
  return EdgesOf(corners, this);
}

bool PuzzleRegion::HasSharedEdge(const PuzzleRegion* other) const {
  return AnyMeet(GetEdges(), other->GetEdges(), kSameCorner);
}

// Compares the stored corners of both pieces, so UpdateRealPoints must have run for each since it
// last moved.
bool PuzzleRegion::HasRealSharedEdge(const PuzzleRegion* other, float tolerance, float maxAngle) const {
  return AngleBetween(getRotation(), other->getRotation()) <= maxAngle &&
         AnyMeet(GetRealEdges(), other->GetRealEdges(), tolerance);
}

void PuzzleRegion::UpdateRealPoints() {
  // A placed piece fills its place, even while its picture is still growing.
  const float scale = isPlaced ? 1 : getScale();
  const b2PolygonShape& shape = ShapeOf(body);
  // The body's polygon keeps its full size whatever the node's scale, so the scale is applied
  // here, before the body turns and moves the corner.
  for (int i = 0; i < kSides; ++i) realPoints[i] = ToPixels(body->GetWorldPoint(scale * shape.m_vertices[i]));
  imageCorners = GetImageCorners();
}

PuzzleRegion::Corners PuzzleRegion::GetImageCorners() const {
  // The picture's own transform applies first, then the node's, which gives corners in the space
  // of the node's parent.
  const engine::Transform toParent = getTransform() * imageSprite->getTransform();
  const auto [width, height] = imageSprite->getContentSize();
  return {toParent.apply({0, 0}), toParent.apply({0, height}), toParent.apply({width, height}),
          toParent.apply({width, 0})};
}

Rect PuzzleRegion::GetBodyBoundingRect() const { return BoundsOf(imageCorners); }

// GetImageCorners reads the node's transform, so the scale is set for a moment and then put back.
// The stored corners do not change.
Rect PuzzleRegion::GetBodyRectWithScale(float scale) {
  const float current = getScale();
  setScale(scale);
  const Rect bounds = BoundsOf(GetImageCorners());
  setScale(current);
  return bounds;
}

// The body starts static and upright; Activate makes it dynamic. The offset turns the node's
// position into one in the field, and SyncSprite takes it off again.
void PuzzleRegion::InitPhysics(b2World* world, Vec2 offset) {
  b2BodyDef definition;
  definition.position = ToMetres(getPosition() + offset);
  definition.linearDamping = kLinearDamping;
  definition.angularDamping = kAngularDamping;
  definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body = world->CreateBody(&definition);

  std::array<b2Vec2, kSides> corners;
  std::ranges::transform(vertices, corners.begin(), ToMetres);
  b2PolygonShape shape;
  shape.Set(corners.data(), kSides);
  b2FixtureDef fixture;
  fixture.shape = &shape;
  fixture.density = kDensity;
  fixture.friction = 0;
  body->CreateFixture(&fixture);

  // Box2D has put the corners in an order of its own.
  for (int j = 0; j < shape.m_count; ++j) {
    const Vec2 corner = ToPixels(shape.m_vertices[j]);
    // Matched within a pixel, since going to metres and back may not return exactly the same
    // number.
    const auto own =
        std::ranges::find_if(vertices, [&](Vec2 v) { return v.distanceTo(corner) < kSameCorner; });
    if (own == vertices.end()) {
      engine::log("Error");
      continue;
    }
    bodyVertexIndex[own - vertices.begin()] = j;
  }
}

void PuzzleRegion::Activate() {
  body->SetEnabled(true);
  body->SetType(b2_dynamicBody);
}

void PuzzleRegion::Deactivate(bool moveAway) {
  if (moveAway) SetBodyTransform(kFarAway, 0);
  body->SetEnabled(false);
}

void PuzzleRegion::FixPhysics(Vec2 offset) {
  // Becoming static also clears the body's velocity, so UpdateTail then reads a speed of 0.
  body->SetType(b2_staticBody);
  SetBodyTransform(homePos + offset, 0);
  isPlaced = true;
  nodeDriven = true;
  FadeTailParticles();
  ResetTail();
}

void PuzzleRegion::SyncSprite(Vec2 offset) {
  setPosition(GetBodyPosition() - offset);
  setRotation(ToNodeRotation(body->GetAngle()));
  SyncShadow();
}

void PuzzleRegion::SyncShadow() {
  shadow->setPosition(getPosition() + (inNewZone ? shadowOffset / 2 : shadowOffset));
  shadow->setRotation(getRotation());
}

Vec2 PuzzleRegion::GetBodyPosition() const { return ToPixels(body->GetPosition()); }

void PuzzleRegion::SetBodyTransform(Vec2 fieldPosition, float clockwiseDegrees) {
  body->SetTransform(ToMetres(fieldPosition), ToBodyAngle(clockwiseDegrees));
}

void PuzzleRegion::StopMoving() {
  body->SetLinearVelocity(b2Vec2_zero);
  body->SetAngularVelocity(0);
}

void PuzzleRegion::SetInNewZone(bool value) {
  inNewZone = value;
  // Box2D asks the contact filter only about pairs that it meets anew.
  body->GetFixtureList()->Refilter();
}

// Finds the side that the two share at home and welds both of its ends. If it is this piece's
// right side (2), it meets the other's left (0): corner 2, upper right, is tied to the other's
// corner 1, upper left, and corner 3, lower right, to corner 0, lower left.
bool PuzzleRegion::WeldTo(PuzzleRegion* other) {
  UpdateRealPoints();
  other->UpdateRealPoints();
  const Edges edges = GetEdges();
  const Edges otherEdges = other->GetEdges();
  for (int side = 0; side < kSides; ++side) {
    const int otherSide = OppositeSide(side);
    if (!edges[side].Meets(otherEdges[otherSide], kSameCorner)) continue;

    // Both outlines run clockwise, so they pass along the common side in opposite directions.
    const EdgeLine own = GetRealEdges()[side];
    const EdgeLine theirs = other->GetRealEdges()[otherSide];
    // The common side is known by now, so a failure ends the search. Both ends must be within
    // reach, which also refuses a neighbour that lies near but is turned too far.
    if (HasConnectionsForEdge(side) || own.a.distanceTo(theirs.b) > kWeldReach ||
        own.b.distanceTo(theirs.a) > kWeldReach) {
      return false;
    }
    b2Joint* first =
        CreateWeldJoint(body, vertices[side], other->body, other->vertices[NextCorner(otherSide)]);
    b2Joint* second =
        CreateWeldJoint(body, vertices[NextCorner(side)], other->body, other->vertices[otherSide]);
    SetConnectointsForEdge(side, first, second);
    other->SetConnectointsForEdge(otherSide, first, second);
    return true;
  }
  return false;
}

void PuzzleRegion::SetConnectointsForEdge(int edge, b2Joint* first, b2Joint* second) {
  edgeJoints[edge] = {first, second};
}

bool PuzzleRegion::HasConnectionsForEdge(int edge) const { return edgeJoints[edge].first != nullptr; }

bool PuzzleRegion::HasConnections() const {
  return std::ranges::any_of(edgeJoints, [](const JointPair& pair) { return pair.first != nullptr; });
}

// Either piece may be body A, depending on which of them called WeldTo, so the neighbour is
// whichever body is not this one.
PuzzleRegion* PuzzleRegion::GetJoinedNeighbour(int edge) const {
  b2Joint* joint = edgeJoints[edge].first;
  if (!joint) return nullptr;
  return FromBody(joint->GetBodyA() == body ? joint->GetBodyB() : joint->GetBodyA());
}

// Both pieces hold the same two joints. Each joint is destroyed once and forgotten on both sides,
// or the neighbour would keep pointers to joints that are gone. The neighbour is looked up first
// because it is found through the joint.
void PuzzleRegion::KillConnections() {
  for (int side = 0; side < kSides; ++side) {
    PuzzleRegion* neighbour = GetJoinedNeighbour(side);
    if (!neighbour) continue;
    body->GetWorld()->DestroyJoint(edgeJoints[side].first);
    body->GetWorld()->DestroyJoint(edgeJoints[side].second);
    edgeJoints[side] = {};
    neighbour->edgeJoints[OppositeSide(side)] = {};
  }
  KillSnapJoints();
}

void PuzzleRegion::KillSnapJoints() {
  for (b2MouseJoint* joint : snapJoints) {
    if (joint) body->GetWorld()->DestroyJoint(joint);
  }
  for (engine::Node* marker : snapCorners) {
    if (marker) marker->removeFromParent();
  }
  // Emptied so that a second call finds nothing to destroy.
  snapJoints = {};
  snapCorners = {};
}

// An earlier animation is stopped first, or it would go on changing the scale. Piece and shadow
// get the same delay and the same steps, so they grow together: to 1.1 in 0.2 seconds, then back
// to 1 in 0.1.
void PuzzleRegion::AppearanceAnim(float delay, bool /*inZone*/) {
  StopAnimations();
  SetScaleWithShadow(0);
  runAction(act::sequence(act::delay(delay), act::call([this] { SetVisibility(); }), PopToFullSize()));
  shadow->runAction(act::sequence(act::delay(delay), PopToFullSize()));
}

void PuzzleRegion::SetVisibility() {
  shadow->setOpacity(255);
  // An action still running on the picture could change its opacity again.
  imageSprite->stopAllActions();
  imageSprite->setOpacity(255);
}

void PuzzleRegion::SetAnimation() {
  StopAnimations();
  // Stopping a pop halfway would leave the piece at a partial size, so the full size is set
  // outright.
  SetScaleWithShadow(1);
  imageSprite->runAction(act::sequence(act::tintTo(0.2f, kFlashTint, Ease::SineOut),
                                       act::tintTo(0.2f, engine::kWhite, Ease::SineOut)));
}

void PuzzleRegion::SetShown(bool shown) {
  setVisible(shown);
  shadow->setVisible(shown);
}

void PuzzleRegion::SetLifted(bool lifted) {
  // With hiRes a lifted piece gets 6 * 1.5 = 9, so its shadow lies 9 to the right and 9 down.
  // SyncShadow must run before the change shows.
  const float distance = (MOXSharedSettings::hiRes ? 6.0f : 3.0f) * (lifted ? kLiftedShadow : 1);
  shadowOffset = {distance, -distance};
}

void PuzzleRegion::SetScaleWithShadow(float scale) {
  setScale(scale);
  shadow->setScale(scale);
}

void PuzzleRegion::StopAnimations() {
  stopAllActions();
  shadow->stopAllActions();
}
