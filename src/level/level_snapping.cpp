// How loose pieces become the picture: the pull towards home, joining neighbours, placing, and its rewards.

#include <algorithm>
#include <cmath>

#include "core/particles/eng_particles_node.h"
#include "engine/base/log.h"
#include "engine/scene/draw_node.h"
#include "frontend/app/sound_manager.h"
#include "frontend/scene/main_scene.h"
#include "frontend/scene/pictures.h"
#include "level/level_layer.h"
#include "level/line_effect.h"
#include "level/main_container.h"
#include "level/physics.h"
#include "ui/lang_manager.h"
#include "ui/mox_shared_settings.h"
#include "ui/text/mox_font.h"

using engine::Ease;
using engine::Vec2;
namespace act = engine::act;

namespace {

// In snap units.
constexpr float kSnapReach = 4;
// Wider than kSnapReach, so the light does not start from nothing: at 4 snap units its alpha is
// 0.8 * (1 - 4 / 5) = 0.16.
constexpr float kPreviewReach = 5;

constexpr float kWidestSnapAngle = 90;  // degrees
constexpr Pull kSnapPull{.frequency = 7, .maxAcceleration = 300, .collideWithGround = false};
constexpr float kHeldSnapPull = 2000;  // m/s² when the finger is a pixel from home
constexpr float kPreviewAlpha = 0.8f;
constexpr float kSameCorner = 0.5f;  // pixels
constexpr float kPlaceDistance = 3;  // pixels
constexpr float kJoinReach = 0.15f;  // of a cell's width
constexpr float kWidestJoinAngle = 50;

// Seconds.
constexpr float kShortestThrow = 0.25f;
constexpr float kLongestThrow = 0.6f;
constexpr float kComboTime = 0.25f;
constexpr float kQuickPickTime = 0.5f;
constexpr float kLongAgo = 10;
constexpr float kTimeForAPoint = 10;  // on the board, which costs the piece a point
constexpr float kJoinEffectTime = 3;

constexpr float kFullPoints = 10;
constexpr int kOverlayZ = 100;
constexpr Vec2 kPopupMargin{50, 30};
constexpr float kPopupScale = 1.1f;

Vec2 MiddleOf(const EdgeLine& edge) { return (edge.a + edge.b) / 2; }

// Row and column distances must add up to exactly 1. A diagonal piece gives 2 and the piece itself
// gives 0, so neither counts.
bool AreNeighbours(const PuzzleRegion* a, const PuzzleRegion* b) {
  return std::abs(a->row - b->row) + std::abs(a->col - b->col) == 1;
}

}  // namespace

// A spring for every side that has a neighbour draws the middle of that side home.
void LevelLayer::CheckRegionForSnapping(PuzzleRegion* region) {
  if (region->inNewZone || region->getPosition().distanceTo(region->homePos) > kSnapReach * snapUnit) return;
  // The fraction is cut off before the comparison, so an angle of 90.9 still passes and 91 does
  // not.
  if (std::trunc(AngleBetween(region->getRotation(), 0)) > kWidestSnapAngle) return;

  b2Body* body = region->body;
  const PuzzleRegion::Edges edges = region->GetEdges();
  for (int side = 0; side < PuzzleRegion::kSides; ++side) {
    // A side keeps the spring it has, so calling this again for the same piece only fills in the
    // sides that are still without one.
    if (region->snapJoints[side]) continue;
    const std::vector<EdgeLine> matches = GetConnectedEdge(edges[side], region);
    if (matches.empty()) continue;

    const Vec2 middle = MiddleOf(edges[side]);
    // The middle of the side, taken relative to the home position, is a point in the piece's own
    // frame; GetWorldPoint turns and moves it to where that point is now. The joint is made there
    // and its target then set to the place of the side in the finished picture, so the spring
    // starts out stretched by just the distance still to go.
    const Vec2 grip = ToPixels(body->GetWorldPoint(ToMetres(middle - region->homePos)));
    region->snapJoints[side] = CreateMouseJoint(groundBody, body, grip, kSnapPull);
    region->snapJoints[side]->SetTarget(ToMetres(middle + fieldOffset));

    // Loose neighbours give a spring but no marker. DrawSnapPreviews takes a marker as the sign
    // that snapNeighbours is filled for that side, so the two are set together.
    if (!matches.front().owner->isPlaced) continue;
    engine::Sprite* marker = SpriteOrBlank("gfx/ui/PrevCorner.png");
    marker->setVisible(false);
    mainContainer->addChild(marker, kOverlayZ);
    region->snapCorners[side] = marker;
    region->snapNeighbours[side] = matches.front().owner;
  }
  body->SetAngularDamping(0);  // so that the springs can turn it upright
}

// The neighbour's edge is returned with its ends swapped, together with the neighbour that owns
// it. Sides on the rim of the picture have no match and give an empty list.
std::vector<EdgeLine> LevelLayer::GetConnectedEdge(const EdgeLine& edge, const PuzzleRegion* region) const {
  std::vector<EdgeLine> matches;
  for (const PuzzleRegion* other : regions) {
    if (!AreNeighbours(region, other)) continue;
    for (const EdgeLine& candidate : other->GetEdges()) {
      if (candidate.Meets(edge, kSameCorner)) matches.push_back({candidate.b, candidate.a, other});
    }
  }
  return matches;
}

// The springs yield to the finger as it moves away, and at last let go. Those of every piece that the finger
// carries do, or the rest of a joined group would hold it in its place against the finger.
void LevelLayer::UpdateSnapForces(PuzzleRegion* region, const PuzzleRegion* holder) {
  // The distance is measured from the finger to the home of the piece it holds, not to the home of
  // this one, so all pieces of a carried group weaken or lose their springs together.
  const float distance = lastTouchPos.distanceTo(holder->homePos + fieldOffset);
  if (distance > kSnapReach * snapUnit) {
    // Without the springs nothing would stop the piece from spinning under the finger.
    region->KillSnapJoints();
    region->body->SetAngularDamping(PuzzleRegion::kAngularDamping);
    return;
  }
  for (b2MouseJoint* joint : region->snapJoints) {
    // The limit falls as the finger moves off: 2000 m/s² at 1 pixel, 250 at 8 pixels, which equals
    // the maxAcceleration of kDragPull, and 50 at 40. A distance of zero is handled apart to avoid
    // dividing by it.
    if (joint) joint->SetMaxForce(distance > 0 ? kHeldSnapPull * region->body->GetMass() / distance : 0);
  }
}

// Light fills the gap between the piece and each placed neighbour that it is drawn to.
void LevelLayer::DrawSnapPreviews(const PuzzleRegion* region) {
  const float distance = region->GetBodyPosition().distanceTo(region->homePos + fieldOffset);
  const float alpha = kPreviewAlpha * (1 - std::min(distance / (kPreviewReach * snapUnit), 1.0f));
  for (int side = 0; side < PuzzleRegion::kSides; ++side) {
    if (!region->snapCorners[side]) continue;
    const EdgeLine own = region->GetRealEdges()[side];
    const EdgeLine facing = region->snapNeighbours[side]->GetRealEdges()[PuzzleRegion::OppositeSide(side)];
    // The corners are joined in this order, so facing.a has to lie across the gap from own.b;
    // otherwise the outline would cross itself.
    const Vec2 quad[] = {own.a, own.b, facing.a, facing.b};
    snapPreviewNode->drawSolidPolygon(quad, {1, 1, 1, alpha});
  }
}

void LevelLayer::JoinNeighbours(PuzzleRegion* held) {
  const std::vector<PuzzleRegion*>* group = FindHeldGroup(held);
  // A piece without joins has no group, so the held piece alone is wrapped in a span of one and
  // the loop serves both cases.
  for (PuzzleRegion* carried : group ? std::span(*group) : std::span<PuzzleRegion* const>(&held, 1)) {
    if (carried->inNewZone || carried->isPlaced) continue;
    for (PuzzleRegion* loose : fieldRegions) {
      if (AreNeighbours(carried, loose) &&
          carried->HasRealSharedEdge(loose, kJoinReach * cellSize.width, kWidestJoinAngle)) {
        ConnectRegions(carried, loose, true);
      }
    }
  }
}

void LevelLayer::ConnectRegions(PuzzleRegion* a, PuzzleRegion* b, bool withEffect) {
  // Particles and sound depend on WeldTo reporting a new join, so a pair that it turns down passes
  // silently.
  if (!a->WeldTo(b)) return;
  if (withEffect) {
    RunParticlesForRegion(a, 0);
    RunParticlesForRegion(b, 0);
  }
  SoundManager::PlaySound(sndPieceSet);
}

// A piece within 3 pixels of home is placed only when no finger holds it or drags it along in a
// group.
void LevelLayer::CheckRegions() {
  for (PuzzleRegion* region : fieldRegions) {
    if (region->getPosition().distanceTo(region->homePos) < kPlaceDistance && !IsHeld(region) &&
        !FindHeldGroup(region)) {
      PlaceRegion(region);
    }
  }
  // Placed pieces leave the list after the loop, since erasing while it runs would upset the
  // iteration. The win is checked only in a pass that placed something, not each time this is
  // called.
  const size_t placed =
      std::erase_if(fieldRegions, [](const PuzzleRegion* region) { return region->isPlaced; });
  if (placed > 0 && IsSolved()) WinHandler();
}

void LevelLayer::PlaceRegion(PuzzleRegion* region) {
  region->KillConnections();
  region->FixPhysics(fieldOffset);
  // The springs may leave the piece up to 3 pixels off or slightly turned; here it gets its exact
  // place. The real points are refreshed after that, because the particles below are laid along
  // the real edges.
  region->setPosition(region->homePos);
  region->setRotation(0);
  region->SyncShadow();
  region->SetAnimation();
  region->UpdateRealPoints();
  region->tailNode->removeFromParent();
  SetTier(region, Tier::Placed);

  GetNextRegionsAndPutIt(region);
  RelocateNewRegions(false, 0);
  RunParticlesForRegion(region, 0);
  SoundManager::PlaySound(sndPieceSet);
  CheckNeighboursForSleep(region);
  RewardPlacement(region);
  MainScene::instance->HideTutorialLayer();
}

void LevelLayer::RewardPlacement(const PuzzleRegion* region) {
  const Vec2 position = region->toWorld(region->cellCenterOffset);
  // The bonus grows with the puzzle: 10 rows of 12 give 1.2, and a combo twice that. Dividing by
  // 100.0 keeps the fraction, without which a puzzle of 48 pieces would earn 0.
  const double bonus = rows * cols / 100.0;
  // At most one special is given, and the first that fits wins. A throw counts only if this was
  // the first time the piece itself was picked up.
  if (region->pickUpCount == 1 && region->flightTime > kShortestThrow && region->flightTime < kLongestThrow) {
    ShowSpecial(Special::Thrown, position);
    levelExp += bonus;
  } else if (timeSinceLastPlacement < kComboTime) {
    ShowSpecial(Special::Combo, position);
    levelExp += 2 * bonus;
  } else if (timeSincePickUp < kQuickPickTime) {
    ShowSpecial(Special::QuickPick, position);
    levelExp += bonus;
  }
  // Ten seconds is far beyond kQuickPickTime, so one pick-up cannot reward a second placement. The
  // other timer starts from zero, so a piece placed in the same pass of CheckRegions can already
  // count as a combo.
  timeSincePickUp = kLongAgo;
  timeSinceLastPlacement = 0;

  if (alreadyCompleted) return;
  // After 35 seconds on the board 3 points are lost and 7 remain. Exactly 10 seconds still cost
  // nothing, and the limit below leaves at least 1 point however long it took.
  const float lost = region->boardTime <= kTimeForAPoint ? 0 : std::trunc(region->boardTime / kTimeForAPoint);
  const float points = std::max(kFullPoints - lost, 1.0f);
  levelScore += points;
  UpdateScore();
  ShowScoreEffect(position, points);
}

bool LevelLayer::IsSolved() const { return std::ranges::all_of(regions, &PuzzleRegion::isPlaced); }

void LevelLayer::SetTier(PuzzleRegion* region, Tier tier) const {
  // Shadows fall down and to the right, so lower rows and later columns are drawn over them.
  constexpr int kPlacedShadowZ = 100;
  constexpr int kTierHeight = 1000;
  // Within a tier each piece gets its own value. With 4 rows of 5, row 0, column 0 adds 20 and row
  // 1, column 4 adds 19, so the whole of row 0 lies above row 1.
  const int shadowZ =
      kPlacedShadowZ + static_cast<int>(tier) * kTierHeight + (rows - region->row) * cols + region->col;
  region->shadow->setZOrder(shadowZ);
  region->setZOrder(shadowZ + kTierHeight);
}

void LevelLayer::RunParticlesForRegion(const PuzzleRegion* region, float delay) {
  const float scale = MOXSharedSettings::hiRes ? 2 : 1;
  for (const EdgeLine& edge : region->GetRealEdges()) {
    const Vec2 along = edge.b - edge.a;
    // The size is divided by the scale that the effect is drawn with, so the line still spans the
    // edge: at scale 2 an edge of 80 gets a size of 40 by 5.
    const LineEffect effect{.name = "THPieceConnected",
                            .middle = MiddleOf(edge),
                            .rotation = 180 + ToNodeRotation(std::atan2(along.y, along.x)),
                            .size = engine::Size(along.length(), 10) * (1 / scale),
                            .scale = scale};
    AddLineEffect(mainContainer, effect, delay)
        ->runAction(act::sequence(act::delay(delay + kJoinEffectTime), act::removeSelf()));
  }
}

void LevelLayer::CheckNeighboursForSleep(PuzzleRegion* region) {
  if (region->row == 0 || region->col == 0 || region->row == rows - 1 || region->col == cols - 1) {
    CheckRegionForSleep(region);
  }
  // The piece just placed may have been the last one missing around a neighbour, so each placed
  // neighbour is looked at again.
  for (PuzzleRegion* other : regions) {
    if (other->isPlaced && AreNeighbours(region, other)) CheckRegionForSleep(other);
  }
}

void LevelLayer::CheckRegionForSleep(PuzzleRegion* region) {
  const auto isMissing = [region](const PuzzleRegion* other) {
    return AreNeighbours(region, other) && !other->isPlaced;
  };
  // Only neighbours that exist can be missing, so a corner piece needs two placed around it and an
  // inner piece four.
  if (std::ranges::none_of(regions, isMissing)) FallAsleep(region);
}

void LevelLayer::FallAsleep(PuzzleRegion* region) const {
  region->isAsleep = true;
  region->Deactivate(false);
  // Only along the bottom and the right does a shadow fall outside the picture.
  region->shadow->setVisible(region->row == 0 || region->col == cols - 1);
}

void LevelLayer::ShowScoreEffect(Vec2 position, float points) {
  MOXFont* label = MOXFont::Create("main", 40, engine::format("+%.0f", points));
  label->setPosition(position + Vec2(0, 5));
  addChild(label, kOverlayZ);
  label->runAction(act::sequence(act::moveBy(0.75f, {0, 40}, Ease::SineOut),
                                 act::fadeOut(0.3f, Ease::SineOut),
                                 act::call([this, label] { KillNode(label); })));
}

void LevelLayer::ShowSpecial(Special kind, Vec2 position) {
  // While one popup is showing, a further special gets none; its experience has already been added
  // by RewardPlacement.
  if (strikeGroup->isVisible()) return;
  const char* row = kind == Special::Thrown ? "025" : kind == Special::Combo ? "024" : "026";
  comboText->SetString(LangManager::GetInstance()->GetWord(row));
  // A fade left over from the last popup would go on dimming the new text. The new one ends after
  // 1.1 + 0.4 = 1.5 seconds, just when the steps of strikeGroup, 0.2 + 0.4 + 0.8 + 0.1, hide the
  // group.
  comboText->stopAllActions();
  comboText->setOpacity(255);
  comboText->runAction(act::sequence(act::delay(1.1f), act::fadeOut(0.4f, Ease::SineOut)));

  const engine::Size window = engine::windowSize();
  // Half the text at its largest scale must fit beside the centre: a text 400 wide needs 220, so
  // in a window of 800 the centre stays between 220 and 580. The text has to be set before this,
  // as its width is read here.
  const float margin = std::max(kPopupMargin.x, comboText->realSize.width * kPopupScale / 2);
  position.x = std::clamp(position.x, margin, window.width - margin);
  position.y = std::clamp(position.y, kPopupMargin.y, window.height - kPopupMargin.y);
  engine::Node* parent = strikeGroup->getParent();
  strikeGroup->setPosition(parent->toLocal(position));
  strikeGroup->setScale(0);
  strikeGroup->setVisible(true);
  strikeGroup->runAction(act::sequence(act::scaleTo(0.2f, 1, Ease::SineOut), act::scaleTo(0.4f, kPopupScale),
                                       act::moveBy(0.8f, {0, 50}, Ease::SineOut), act::delay(0.1f),
                                       act::call([this] { HideSpecial(); })));

  EngParticlesNode* sparks = EngParticlesNode::Create("coin_pick up");
  sparks->setPosition(strikeGroup->getPosition());
  // The sparks hang beside strikeGroup and not inside it, where its scale of 0 at the start would
  // shrink them as well.
  parent->addChild(sparks, -1);
  sparks->runAction(act::sequence(act::delay(1), act::removeSelf()));
  SoundManager::PlaySound(sndSpecialEffect);
}

void LevelLayer::HideSpecial() { strikeGroup->setVisible(false); }
