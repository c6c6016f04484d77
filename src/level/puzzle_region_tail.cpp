// The white ribbon and the sparks behind a piece that flies fast.

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "core/particles/eng_particles_node.h"
#include "engine/base/log.h"
#include "engine/scene/draw_node.h"
#include "level/puzzle_region.h"

using engine::Vec2;

namespace {

// Squared speeds, in metres a second.
constexpr float kFastSpeed = 500;
// Sparks start above about 22.4 m/s (500 squared) and fade below about 2.2 (5 squared). In between
// they stay as they are, so a speed that wavers about one limit does not switch them on and off.
constexpr float kSlowSpeed = 5;

constexpr float kTailLife = 1;            // seconds after the piece was last fast
constexpr float kSampleInterval = 0.01f;  // seconds
constexpr float kTailWidth = 0.6f;        // of the cell's shorter side
constexpr float kTailAlpha = 0.8f;
constexpr float kSparksLinger = 2;  // seconds
constexpr int kSparksBelowPiece = 2001;

// A unit vector, a quarter turn anticlockwise from the direction of travel. Two equal points give
// (0, 1), as the angle is then 0, with no division by a zero length.
Vec2 NormalOf(Vec2 from, Vec2 to) {
  const float angle = std::atan2(to.y - from.y, to.x - from.x);
  return {-std::sin(angle), std::cos(angle)};
}

}  // namespace

void PuzzleRegion::StorePreviousParams() {
  prevPos = getPosition();
  prevRotation = getRotation();
  prevScale = getScale();
}

bool PuzzleRegion::HasChangedSincePreviousParams() const {
  return prevPos != getPosition() || prevRotation != getRotation() || prevScale != getScale();
}

void PuzzleRegion::UpdateTail(float dt, engine::Size cellSize) {
  tailSampleTime += dt;
  if (tailParticles && tailParticles->instance) {
    tailParticles->instance->MoveTo(shadow->getPositionX(), shadow->getPositionY());
  }

  const float speed = body->GetLinearVelocity().LengthSquared();
  // Comes before the return below, so that a piece that is back in the new zone still loses its
  // sparks.
  if (speed < kSlowSpeed) FadeTailParticles();
  if (inNewZone) return;

  const bool fast = speed > kFastSpeed;
  if (fast) {
    tailIdle = 0;
    StartTailParticles(cellSize);
  } else if (speed == 0) {
    // Only a full stop ages the tail here; Box2D sets the velocity to exactly 0 when a body falls
    // asleep. A slow drift leaves tailIdle as it is.
    tailIdle += dt;
  }
  if (tailIdle >= kTailLife) {
    ResetTail();
    return;
  }
  StoreTailParams(fast);
  ShowTail(kTailWidth * std::min(cellSize.width, cellSize.height), speed);
}

void PuzzleRegion::ShowTail(float width, float speed) {
  const bool shown = DrawTail(tailNode, {}, width, speed);
  tailNode->setVisible(shown);
  if (!shown) return;
  tailNode->setZOrder(shadow->getZOrder() - 1);
  if (tailParticles) tailParticles->setZOrder(getZOrder() - 1);
}

void PuzzleRegion::StoreTailParams(bool force) {
  if (tailSampleTime < kSampleInterval || tailIdle > kTailLife) return;
  tailPoints[tailIndex] = getPosition() + cellCenterOffset;
  tailIndex = (tailIndex + 1) % tailPoints.size();
  // Only a fast sample restarts the clock. For a slower piece it runs on, so points are then
  // stored at each call, and DrawTail gives up once a second has passed since the last fast
  // sample.
  if (force) tailSampleTime = 0;
}

std::vector<Vec2> PuzzleRegion::GetTailValues() const {
  std::vector<Vec2> points;
  for (size_t i = 0; i < tailPoints.size(); ++i) {
    // The slot to be written next holds the oldest point. With tailIndex at 3 the order is 3 to
    // 14, then 0 to 2.
    const Vec2 point = tailPoints[(tailIndex + i) % tailPoints.size()];
    // ResetTail zeroes the ring, so an x of about 0 marks a slot as empty.
    const bool unused = std::abs(point.x) <= 0.5f;
    if (!unused) points.push_back(point);
  }
  // The present position closes the list, so that the ribbon follows the piece between samples.
  points.push_back(getPosition() + cellCenterOffset);
  return points;
}

bool PuzzleRegion::DrawTail(engine::DrawNode* node, Vec2 offset, float width, float speed) {
  // Stored before the early returns, so that the next call compares with this speed whether or not
  // a tail is drawn.
  const bool slowing = std::exchange(tailLastSpeed, speed) > speed;
  node->clear();
  if (tailSampleTime > kTailLife || tailIdle > kTailLife) return false;

  std::vector<Vec2> points = GetTailValues();
  for (Vec2& point : points) point += offset;
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += points[i].distanceTo(points[i - 1]);
  if (points.size() < 2 || length < width) return false;

  // It widens and brightens towards the piece.
  const float alpha = kTailAlpha * (slowing && length < 2 * width ? 0.25f : 1);
  const auto count = static_cast<float>(points.size());
  // A quad starts with the normal and width at which the one before ended, so they join without
  // gaps. With 10 points, quad 4 widens from 0.3 to 0.4 of the width on each side, and the last,
  // quad 7, ends at 0.7. The last point only gives a direction.
  for (size_t i = 0; i + 2 < points.size(); ++i) {
    const float near = i / count;
    const float far = near - 1 / count;
    const Vec2 back = NormalOf(points[i], points[i + 1]) * (far * width);
    const Vec2 front = NormalOf(points[i + 1], points[i + 2]) * (near * width);
    const Vec2 quad[] = {points[i] + back, points[i] - back, points[i + 1] - front, points[i + 1] + front};
    node->drawSolidPolygon(quad, {1, 1, 1, alpha * near});
  }
  return true;
}

void PuzzleRegion::ResetTail() {
  tailPoints = {};
  tailIndex = 0;
  tailNode->clear();
  tailNode->setVisible(false);
}

void PuzzleRegion::StartTailParticles(engine::Size size) {
  // Sparks that are fading are taken up again instead of being made anew. Clearing tailFading
  // below also makes a late KillTailParticles do nothing.
  if (tailParticles && !tailFading) return;
  if (tailParticles) {
    tailParticles->stopAllActions();
  } else {
    tailParticles = EngParticlesNode::Create("awarding_contin");
    getParent()->addChild(tailParticles, getZOrder() - kSparksBelowPiece);
    if (engParticleEmitterRef* emitter = tailParticles->instance.get()) {
      emitter->MoveTo(shadow->getPositionX(), shadow->getPositionY());
      emitter->SetInheritSize(false);
      emitter->SetSize(size.width, size.height);
    }
  }
  tailParticles->Start();
  tailFading = false;
}

void PuzzleRegion::FadeTailParticles() {
  if (!tailParticles || tailFading) return;
  tailFading = true;
  if (tailParticles->instance) tailParticles->instance->Fade(0);
  tailParticles->started = false;
  tailParticles->runAfter(kSparksLinger, [this] { KillTailParticles(); });
}

void PuzzleRegion::KillTailParticles() {
  if (!tailParticles || !tailFading) return;
  tailParticles->removeFromParent();
  tailParticles = nullptr;
  tailFading = false;
  engine::log("Kill tail");
}
