// One frame of the level: the clocks, the physics step, a pass over the pieces in play, placing, and the
// glide of the board.

#include <algorithm>
#include <cmath>

#include "data/profile.h"
#include "engine/scene/draw_node.h"
#include "level/level_layer.h"
#include "level/physics.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_helpers.h"

using engine::Vec2;

namespace {

constexpr int kVelocityIterations = 2;
constexpr int kPositionIterations = 1;
constexpr float kLongestCount = 5;    // seconds, of a resting finger and of a flight
constexpr float kGlideDecay = 0.75f;  // a frame
constexpr size_t kExpCounter = 1;

bool IsAtRest(const b2Body* body) {
  return body->GetLinearVelocity() == b2Vec2_zero && body->GetAngularVelocity() == 0;
}

float SlowDown(float velocity) {
  velocity *= kGlideDecay;
  return std::abs(velocity) < 1 ? 0 : velocity;
}

}  // namespace

void LevelLayer::update(float dt) {
  if (!levelRunning) return;
  if (levelCompleted) {
    UpdateCounters(dt);
    return;
  }

  AdvanceTimers(dt);
  snapPreviewNode->clear();
  world->Step(dt, kVelocityIterations, kPositionIterations);

  bool zoneChanged = false;
  for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
    PuzzleRegion* region = PuzzleRegion::FromBody(body);
    if (region && region->inUse && !region->isPlaced) zoneChanged |= UpdateRegion(region, dt);
  }
  CheckRegions();
  if (zoneChanged) RelocateNewRegions(false, 0);
  GlideBoard();
}

void LevelLayer::UpdateCounters(float dt) {
  if (labelCounters.empty()) return;
  const auto shownLevel = [this](float* progress) {
    const float exp = std::trunc(expBefore + labelCounters[kExpCounter].GetValue());
    return Profile::GetInstance()->GetLevelForExp(exp, progress);
  };

  const int levelBefore = shownLevel(nullptr);
  for (LabelCounter& counter : labelCounters) counter.update(dt);
  float progress = 0;
  const int level = shownLevel(&progress);

  if (expBar) {
    if (expBar->shownValue == progress) expBar->ShowFraction(progress);
    expBar->targetValue = progress;
    expBar->step = progress - expBar->shownValue;
  }
  if (level > levelBefore) ShowLevelUp(level);
}

void LevelLayer::AdvanceTimers(float dt) {
  if (fadeTimer >= 0 && fadeTimer < kLongestCount) {
    const bool faded = fadeTimer > kFadeDelay;
    fadeTimer += dt;
    if (!faded && fadeTimer > kFadeDelay) FadePieces();
  }
  levelTimer += dt;
  timeSincePickUp += dt;
  timeSinceLastPlacement += dt;
  timerTick += dt;
  if (timerTick >= 1) {
    timerTick = 0;
    UpdateTimer();
  }
}

void LevelLayer::UpdateTimer() {
  buttonsLayout->SetString("TEXT_TIME", MOXHelpers::SecondsToFullTimeString(static_cast<float>(levelTimer)))
      ->ScaleToWrapWidth();
}

// True when the new zone has changed.
bool LevelLayer::UpdateRegion(PuzzleRegion* region, float dt) {
  const bool held = IsHeld(region);
  region->StorePreviousParams();
  if (region->boardTime >= 0) region->boardTime += dt;

  const engine::Node* parent = region->getParent();
  if (region->nodeDriven && !held) {
    const Vec2 inPicture = piecesNode->toLocal(parent->toWorld(region->getPosition()));
    region->SetBodyTransform(inPicture + fieldOffset, region->getRotation());
  } else {
    region->SyncSprite(fieldOffset);
    if (parent != piecesNode) {
      region->setPosition(parent->toLocal(piecesNode->toWorld(region->getPosition())));
      region->SyncShadow();
    }
  }

  const bool moving = !IsAtRest(region->body);
  if (moving && !held && region->flightTime < kLongestCount) region->flightTime += dt;
  region->UpdateTail(dt, cellSize);

  bool zoneChanged = false;
  const bool movingTheBoard = isPanning || (touches.size() == 2 && selectedRegions.empty());
  if ((held || moving) && !movingTheBoard) {
    CheckRegionForSnapping(region);
    if (const PuzzleRegion* holder = FindHolder(region)) UpdateSnapForces(region, holder);
    DrawSnapPreviews(region);
    zoneChanged = UpdateZoneMembership(region);
    if (held) JoinNeighbours(region);
  }
  if (!held && !moving && !region->inNewZone && !region->isPlaced &&
      !engine::Rect({}, fieldSize).contains(region->GetBodyPosition())) {
    // Carried round the end of a wall, past the open side, a piece can come to rest beyond it, where no
    // finger would find it. It comes back whole, inside the walls.
    KeepOnField(region, Vec2(cellSize.width, cellSize.height) * 0.5f);
  }

  // Actions have scaled the node before this frame's update, so a waiting or growing piece shows no change.
  if (region->HasChangedSincePreviousParams() || region->hasActions()) region->UpdateRealPoints();
  return zoneChanged;
}

bool LevelLayer::UpdateZoneMembership(PuzzleRegion* region) {
  const bool overZone = IsOverNewZone(region);
  if (overZone == region->inNewZone) {
    if (overZone) return SwapInNewZone(region);
    KeepBetweenTheSides(region);
    return false;
  }
  if (overZone) {
    PutInNewZone(region, true);
  } else {
    PutInField(region, false);
  }
  return true;
}

// Sideways a piece on the board stays within the field, whose right side is open and whose walls a piece can
// pass round. Beyond the top it goes where it is carried, and is brought back once it lies still.
void LevelLayer::KeepBetweenTheSides(PuzzleRegion* region) const {
  const Vec2 position = region->GetBodyPosition();
  const float x = std::clamp(position.x, 0.0f, fieldSize.width);
  if (x == position.x) return;
  region->body->SetTransform(ToMetres({x, position.y}), region->body->GetAngle());
  region->StopMoving();
  region->body->SetAwake(true);
}

void LevelLayer::KeepOnField(PuzzleRegion* region, Vec2 margin) const {
  const Vec2 position = region->GetBodyPosition();
  const Vec2 inside(std::clamp(position.x, margin.x, std::max(margin.x, fieldSize.width - margin.x)),
                    std::clamp(position.y, margin.y, std::max(margin.y, fieldSize.height - margin.y)));
  if (inside == position) return;
  region->body->SetTransform(ToMetres(inside), region->body->GetAngle());
  region->StopMoving();
  region->body->SetAwake(true);
}

// The board glides on after a pan, sideways only.
void LevelLayer::GlideBoard() {
  if (isPanning || panVelocity == Vec2()) return;
  const bool moved = MoveLevel({panVelocity.x, 0});
  panVelocity = moved ? Vec2(SlowDown(panVelocity.x), SlowDown(panVelocity.y)) : Vec2();
}
