#pragma once

// One piece of the puzzle: its picture, its shadow beside it, its body in the physics world, the joints
// that bind it to neighbours or pull it home, and the tail it draws when it flies. The level drives it, and
// reads and sets its state directly.
//
// The node's origin is the middle of its picture. On the board its position is in picture coordinates; its
// body is in the field, which is `offset` (the level's `fieldOffset`) further on.

#include <array>
#include <vector>

#include "engine/scene/sprite.h"

namespace engine {
class DrawNode;
}

class b2Body;
class b2Joint;
class b2MouseJoint;
class b2World;
class EngParticlesNode;
class PuzzleRegion;

// A sprite of which only the children show.
class CustomPolygon : public engine::Sprite {
 public:
  void draw(engine::Renderer&, const engine::Transform&) override {}
};

// A side of a piece's cell. Side k runs from corner k to the next: left, top, right, bottom.
struct EdgeLine {
  // Whether both ends are within the tolerance of the other's, in either direction.
  bool Meets(const EdgeLine& other, float tolerance) const;

  engine::Vec2 a;
  engine::Vec2 b;
  const PuzzleRegion* owner = nullptr;
};

// The two welds of a joined side, one at each end.
struct JointPair {
  b2Joint* first = nullptr;
  b2Joint* second = nullptr;
};

// How far apart two angles are, in degrees from 0 to 180.
float AngleBetween(float degrees, float otherDegrees);

class PuzzleRegion : public CustomPolygon {
 public:
  static constexpr int kSides = 4;
  static constexpr int kShadowTag = 1;  // of the sprite inside `shadow`
  static constexpr uint8_t kShadowOpacity = 76;
  static constexpr float kAngularDamping = 15;
  using Corners = std::array<engine::Vec2, kSides>;  // lower left, upper left, upper right, lower right
  using Edges = std::array<EdgeLine, kSides>;

  PuzzleRegion();

  static constexpr int OppositeSide(int side) { return (side + 2) % kSides; }
  // Null for a wall.
  static PuzzleRegion* FromBody(b2Body* body);

  // Shape.
  void TransposeVertices();
  // The point is in the node's own space. A blank of the outline counts as part of the piece.
  bool IsPointInPoly(engine::Vec2 point) const;
  // Whether the piece's cell holds a point of the picture.
  bool IsPointInPolyForSrcPic(engine::Vec2 point) const;
  Edges GetEdges() const;      // at home, in picture coordinates
  Edges GetRealEdges() const;  // as of the last UpdateRealPoints, in the field
  // Whether the two are neighbours in the picture.
  bool HasSharedEdge(const PuzzleRegion* other) const;
  // Whether the two now lie side by side, neighbours or not.
  bool HasRealSharedEdge(const PuzzleRegion* other, float tolerance, float maxAngle) const;
  void UpdateRealPoints();
  // The bounds of the picture in the parent's space: as of the last UpdateRealPoints, and at another scale.
  engine::Rect GetBodyBoundingRect() const;
  engine::Rect GetBodyRectWithScale(float scale);

  // Physics.
  void InitPhysics(b2World* world, engine::Vec2 offset);
  void Activate();
  void Deactivate(bool moveAway);
  // Fixes the body at home and marks the piece placed. The node stays where it is.
  void FixPhysics(engine::Vec2 offset);
  // Moves the node and the shadow to the body; for a piece on the board.
  void SyncSprite(engine::Vec2 offset);
  // Puts the shadow under the node as it now lies.
  void SyncShadow();
  engine::Vec2 GetBodyPosition() const;  // in the field
  void SetBodyTransform(engine::Vec2 fieldPosition, float clockwiseDegrees);
  void StopMoving();
  void SetInNewZone(bool value);

  // Joins and snap joints.
  // Welds the side that the two have in common, if it is free and they lie close enough.
  bool WeldTo(PuzzleRegion* other);
  void SetConnectointsForEdge(int edge, b2Joint* first, b2Joint* second);
  bool HasConnectionsForEdge(int edge) const;
  bool HasConnections() const;
  // Null for a free side.
  PuzzleRegion* GetJoinedNeighbour(int edge) const;
  // Ends the joins, and the snapping too.
  void KillConnections();
  void KillSnapJoints();

  // Appearance.
  // Pops the piece and its shadow up from nothing.
  void AppearanceAnim(float delay, bool inZone = false);
  void SetVisibility();
  // The flash of a piece that has just been placed.
  void SetAnimation();
  void SetShown(bool shown);  // with the shadow
  void SetScaleWithShadow(float scale);
  void StopAnimations();  // of the node and the shadow
  // A lifted piece throws its shadow further.
  void SetLifted(bool lifted);

  // The motion tail (puzzle_region_tail.cpp).
  void StorePreviousParams();
  bool HasChangedSincePreviousParams() const;
  void UpdateTail(float dt, engine::Size cellSize);
  void StoreTailParams(bool force);
  std::vector<engine::Vec2> GetTailValues() const;  // oldest first
  // False when there is too little tail to show.
  bool DrawTail(engine::DrawNode* node, engine::Vec2 offset, float width, float speed);
  void ResetTail();
  void StartTailParticles(engine::Size size);
  void FadeTailParticles();
  void KillTailParticles();

  int row = -1;  // from the bottom
  int col = -1;
  engine::Vec2 homePos;           // the node's position when the piece is in its place
  engine::Vec2 cellCenterOffset;  // from the node's origin to the middle of its cell
  Corners srcVertices;            // in picture coordinates
  Corners vertices;               // in the node's space
  Corners realPoints;             // in the field, in the order of the body's polygon
  std::vector<engine::Vec2> hitOutline;

  bool inUse = false;  // handed out to the player
  bool inNewZone = false;
  bool isPlaced = false;
  bool isAsleep = false;    // placed among placed neighbours
  bool nodeDriven = false;  // actions move the node, and the body follows
  int pickUpCount = 0;
  float flightTime = 0;  // seconds in motion since it was let go
  float boardTime = -1;  // seconds on the board; -1 until it first gets there
  float tailIdle = 0;    // seconds since it was last fast

  engine::Sprite* imageSprite = nullptr;
  CustomPolygon* shadow = nullptr;  // a sibling, so that it can lie under other pieces
  engine::Vec2 shadowOffset;
  engine::Ref<engine::DrawNode> tailNode;
  b2Body* body = nullptr;

  // By side.
  std::array<b2MouseJoint*, kSides> snapJoints{};
  std::array<engine::Node*, kSides> snapCorners{};  // marks a side that is drawn to a placed neighbour
  std::array<const PuzzleRegion*, kSides> snapNeighbours{};  // that neighbour
  std::array<JointPair, kSides> edgeJoints{};

 private:
  ~PuzzleRegion() override;

  Corners GetImageCorners() const;
  void ShowTail(float width, float speed);

  Corners imageCorners;
  std::array<int, kSides> bodyVertexIndex{};  // of each corner in `realPoints`

  engine::Vec2 prevPos;
  float prevRotation = 0;
  float prevScale = 0;

  std::array<engine::Vec2, 15> tailPoints;  // a ring
  size_t tailIndex = 0;
  float tailSampleTime = 0;
  float tailLastSpeed = 0;
  EngParticlesNode* tailParticles = nullptr;
  bool tailFading = false;
};
