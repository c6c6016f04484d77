// The strip at the right edge where pieces wait. They are children of the strip rather than of the board,
// so they neither zoom nor pan with it. It is fed with the neighbours of the pieces that lie in place.

#include <algorithm>
#include <cmath>

#include "core/base/random.h"
#include "level/level_layer.h"
#include "level/main_container.h"
#include "level/units.h"
#include "ui/layout/mox_layout.h"

using engine::Ease;
using engine::Vec2;
namespace act = engine::act;

namespace {

// Design units.
constexpr float kZoneTopMargin = 50;
constexpr float kZoneGap = 20;  // between two waiting pieces
constexpr float kZoneCenterShift = 4;

// Of the zone's width.
constexpr float kWaitingCellWidth = 0.448f;
constexpr float kArrivingImageWidth = 0.7f;

constexpr float kSlideTime = 0.25f;
constexpr float kResizeTime = 0.2f;
constexpr float kWidestStartAngle = 3.14f;  // radians
constexpr int kCarriedShadowZ = 2015;
constexpr int kCarriedPieceZ = 2020;

bool IsDue(const PuzzleRegion* region) { return !region->inUse && !region->isPlaced; }

// Hands the piece and its shadow to another parent without moving them on the screen. Whatever they were
// doing was meant for the old parent's space.
void MoveOver(PuzzleRegion* region, engine::Node* parent, float scale) {
  region->StopAnimations();
  region->setPosition(parent->toLocal(region->toWorld({})));
  parent->addChild(region->shadow);
  parent->addChild(region);
  region->SetScaleWithShadow(scale);
  region->SyncShadow();
}

void Resize(PuzzleRegion* region, float scale) {
  region->runAction(act::scaleTo(kResizeTime, scale, Ease::SineOut));
  region->shadow->runAction(act::scaleTo(kResizeTime, scale, Ease::SineOut));
}

// In the strip, how far right of the piece's origin the middle of its cell lies, as the piece is turned there
// and at this scale. The offset is in the picture's pixels, which are twice as fine in a large window.
float CellMiddleShift(const PuzzleRegion* region, float scale) {
  const float radians = region->getRotation() / kDegreesPerRadian;
  const Vec2 offset = region->cellCenterOffset;
  return scale * (offset.x * std::cos(radians) + offset.y * std::sin(radians));
}

engine::ActionPtr Slide(float delay, Vec2 target, float scale) {
  return act::sequence(act::delay(delay), act::spawn(act::moveTo(kSlideTime, target, Ease::SineOut),
                                                     act::scaleTo(kSlideTime, scale, Ease::SineOut)));
}

}  // namespace

std::vector<PuzzleRegion*> LevelLayer::GetNextRegions(int count, PuzzleRegion* beside) const {
  std::vector<PuzzleRegion*> candidates;
  for (const PuzzleRegion* anchor : regions) {
    if (beside ? anchor != beside : !anchor->isPlaced) continue;
    for (PuzzleRegion* region : regions) {
      if (region != anchor && IsDue(region) && region->HasSharedEdge(anchor) &&
          std::ranges::count(candidates, region) == 0) {
        candidates.push_back(region);
      }
    }
  }
  if (count < 0 || count >= std::ssize(candidates)) return candidates;

  std::vector<PuzzleRegion*> picked;
  while (std::ssize(picked) < count) {
    PuzzleRegion* region = candidates[static_cast<size_t>(RandomFraction() * (candidates.size() - 1))];
    if (std::ranges::count(picked, region) == 0) picked.push_back(region);
  }
  return picked;
}

void LevelLayer::GetNextRegionsAndPutIt(PuzzleRegion* beside) {
  for (PuzzleRegion* region : GetNextRegions(-1, beside)) {
    QueueInNewZone(region, rotate ? RandomFraction() * kWidestStartAngle * kDegreesPerRadian : 0);
  }
}

void LevelLayer::QueueInNewZone(PuzzleRegion* region, float rotation) {
  region->Activate();
  region->inUse = true;
  newZoneRegions.push_back(region);
  PutInNewZone(region, false);
  region->nodeDriven = true;
  region->setPosition(newZoneWidth * 0.5f, -engine::windowSize().height);
  region->setRotation(rotation);
  region->SyncShadow();
  region->SetVisibility();
  region->SetShown(true);
}

void LevelLayer::RelocateNewRegions(bool immediately, float delay) {
  const auto [width, height] = newZoneNode->getContentSize();
  const float scale = std::min(kWaitingCellWidth * width / cellWidth, 1.0f);
  const float zoneFloor = GetZoneFloor();
  float top = height - kZoneTopMargin;
  for (PuzzleRegion* region : newZoneRegions) {
    region->UpdateRealPoints();
    const engine::Rect box = region->GetBodyRectWithScale(scale);
    // Rather than lie half behind the buttons, the piece waits below the window with those after it, so
    // that every piece in view can be seen whole and taken.
    if (top > 0 && top - box.height < zoneFloor) top = 0;
    // The cell's middle goes to the strip's middle: a turned piece's knobs may then point any way and still
    // stay inside the strip.
    const Vec2 target(width / 2 + kZoneCenterShift - CellMiddleShift(region, scale), top - box.height / 2);
    top -= box.height + kZoneGap;
    if (IsHeld(region)) continue;

    region->StopAnimations();
    region->nodeDriven = true;
    if (immediately) {
      region->setPosition(target);
      region->SetScaleWithShadow(scale);
      region->SyncShadow();
    } else {
      region->runAction(Slide(delay, target, scale));
      region->shadow->runAction(Slide(delay, target + region->shadowOffset / 2, scale));
    }
  }
}

void LevelLayer::PutInNewZone(PuzzleRegion* region, bool reorder) {
  region->KillConnections();
  region->pickUpCount = 0;
  region->StopMoving();
  std::erase(fieldRegions, region);
  if (reorder) SwapInNewZone(region);
  region->SetInNewZone(true);

  if (region->getParent() == piecesNode) {
    MoveOver(region, newZoneNode, mainContainer->getScale());
    Resize(region, kArrivingImageWidth * newZoneWidth / region->imageSprite->getContentSize().width);
  }
  region->tailIdle = 2;
  region->ResetTail();
  region->FadeTailParticles();
}

void LevelLayer::PutInField(PuzzleRegion* region, bool noScaleAnimation) {
  std::erase(newZoneRegions, region);
  fieldRegions.push_back(region);
  region->SetInNewZone(false);
  region->boardTime = std::max(region->boardTime, 0.0f);

  if (region->getParent() == newZoneNode) {
    MoveOver(region, piecesNode, region->getScale() / mainContainer->getScale());
    region->shadow->setZOrder(kCarriedShadowZ);
    region->setZOrder(kCarriedPieceZ);
    if (!noScaleAnimation) Resize(region, 1);
  }
  region->ResetTail();
}

bool LevelLayer::SwapInNewZone(PuzzleRegion* region) {
  const auto current = std::ranges::find(newZoneRegions, region);
  const bool wasWaiting = current != newZoneRegions.end();
  const auto oldIndex = current - newZoneRegions.begin();
  std::erase(newZoneRegions, region);

  const float y = region->GetBodyPosition().y;
  const auto firstBelow = std::ranges::find_if(newZoneRegions, [&](const PuzzleRegion* other) {
    return IsOverNewZone(other) && other->GetBodyPosition().y < y;
  });
  const auto index = firstBelow - newZoneRegions.begin();
  newZoneRegions.insert(firstBelow, region);
  return !wasWaiting || index != oldIndex;
}

float LevelLayer::GetZoneFloor() const {
  const engine::Node* plate = buttonsLayout ? buttonsLayout->GetLayoutItem("PIC_MENUBASE") : nullptr;
  if (!plate) return 0;
  const float plateTop = plate->getWorldBox().maxY();
  return newZoneNode->toLocal({0, plateTop}).y + kZoneGap / 2;
}

// The queue runs on below the window, so all that is down there counts as the zone too.
bool LevelLayer::IsOverNewZone(const PuzzleRegion* region) const {
  const Vec2 position = region->toWorld({});
  return position.y < 0 || position.x > newZoneNode->getPositionX();
}
