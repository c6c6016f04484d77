// The fingers on the level: who gets a touch, carrying and turning pieces, panning and zooming the board,
// and the placed pieces fading under a finger that rests.

#include <algorithm>

#include "data/profile.h"
#include "engine/base/log.h"
#include "frontend/app/sound_manager.h"
#include "frontend/scene/pictures.h"
#include "level/framed_pic.h"
#include "level/level_layer.h"
#include "level/main_container.h"
#include "level/physics.h"
#include "ui/layout/mox_layout.h"

using engine::Ease;
using engine::Touch;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr Pull kDragPull{.frequency = 8, .maxAcceleration = 250, .collideWithGround = true};
constexpr Pull kTurnPull{.frequency = 5, .maxAcceleration = 250, .collideWithGround = true};
constexpr float kZoomPerNotch = 0.2f;
constexpr float kRestingFingerSlack = 2;  // design units in one move
constexpr uint8_t kFadedOpacity = 60;

void FadeTo(engine::Node* node, float duration, uint8_t opacity) {
  node->runAction(act::fadeTo(duration, opacity, Ease::SineOut));
}

}  // namespace

void LevelLayer::ListenToInput() {
  // Touches begin and end one at a time, but moves arrive as a batch, because a pinch has to
  // compare both fingers at the same moment. A cancelled touch is cleaned up by the first
  // listener; the second only logs it.
  addTouchListener({.began = [this](const Touch& touch) { return OnTouchBegan(touch); },
                    .ended = [this](const Touch& touch) { OnTouchEnded(touch); },
                    .cancelled = [this](const Touch&) { OnTouchCanceled(); }});
  addMultiTouchListener({.moved = [this](std::span<const Touch> moved) { OnTouchesMoved(moved); },
                         .cancelled = [this](std::span<const Touch>) { OnTouchesCanceled(); }});
  addWheelListener([this](const engine::Wheel& turn) {
    if (turn.scroll != 0 && TakesInput() && !levelCompleted)
      Rescale(turn.scroll * kZoomPerNotch, turn.cursor);
  });
}

bool LevelLayer::OnTouchBegan(const Touch& touch) {
  if (!TakesInput()) return false;
  // Each touch accepted here is claimed, but only those on the board or on the sound knob also
  // enter touches. Later handlers tell from this difference whether a finger belongs to the
  // buttons or to the field.
  claimedTouches.insert(touch.id);
  if (!HudTakesTouch(touch)) BeginBoardTouch(touch);
  return true;
}

// The order decides who wins: the completion layout takes every touch, then come the framed
// picture, the buttons and the open menus. The framed picture is passed over while a piece is
// held, so that a second finger can still reach that piece.
bool LevelLayer::HudTakesTouch(const Touch& touch) {
  const Vec2 point = touch.location;
  if (completeLayout) {
    completeLayout->OnTouchBegan(point);
    return true;
  }
  if (framedPic && framedPic->shown && selectedRegions.empty()) {
    if (framedPic->closeButton->contains(point)) {
      framedPic->Hide();
      SoundManager::PlaySound(sndButtonClick);
      return true;
    }
    if (framedPic->picture->contains(point)) {
      framedPic->TouchBegan(touch);
      return true;
    }
  }
  if (buttonsLayout->OnTouchBegan(point)) return true;
  if (levelMenuGroup->isVisible()) {
    if (soundKnob->contains(point)) {
      // The knob's finger is entered as if it were on the board, since OnTouchMoved must receive
      // its moves and OnTouchEnded looks for it there. A touch elsewhere closes the menu and is
      // used up by that.
      touches[touch.id] = touch;
      soundSliderDragged = true;
    } else {
      HideLevelMenu();
    }
    return true;
  }
  if (hintsMenuGroup->isVisible()) {
    HideHintsMenu();
    return true;
  }
  return false;
}

void LevelLayer::BeginBoardTouch(const Touch& touch) {
  touches[touch.id] = touch;
  // Set before Grab, which fastens the joint at this point.
  lastTouchPos = mainContainer->toLocal(touch.location);
  hintPointSet = false;
  UpdateHintPreview();
  panVelocity = {};
  // Starting at 1 keeps the division in OnTouchEnded defined even if the field never moved.
  panSamples = 1;
  // In this mode the finger only points; OnTouchEnded applies the hint when it lifts, so no piece
  // is grabbed and no fade is started.
  if (hintMode == eHintType::Square) return;

  if (touches.size() > 1) StopFading();
  if (PuzzleRegion* region = FindRegionAt(touch.location)) {
    Grab(touch.id, region, false);
    region->nodeDriven = false;
    // Only a direct grab counts as a pick-up. A second finger that comes to turn the piece leaves
    // the count alone and so does not spoil the reward for a throw.
    ++region->pickUpCount;
    isPanning = false;
  } else if (PuzzleRegion* held = rotate ? FindNearestHeldRegion() : nullptr) {
    Grab(touch.id, held, true);
  } else if (touches.size() == 1 && pictureSprite->contains(touch.location)) {
    fadeTimer = 0;
  }
}

PuzzleRegion* LevelLayer::FindRegionAt(Vec2 point) const {
  // Upright pieces in the zone are small, so there a touch at the right height is enough.
  const bool byHeight = !rotate && point.x > newZoneNode->getPositionX();
  PuzzleRegion* found = nullptr;
  for (PuzzleRegion* region : regions) {
    if (region->isPlaced || !region->inUse) continue;
    const Vec2 local = region->toLocal(point);
    if (byHeight && region->inNewZone &&
        std::abs(local.y) < region->imageSprite->getContentSize().height / 2) {
      return region;
    }
    // Where loose pieces overlap, the one with the highest z order is taken, which is the one seen
    // on top.
    if (region->IsPointInPoly(local) && (!found || region->getZOrder() > found->getZOrder())) found = region;
  }
  return found;
}

PuzzleRegion* LevelLayer::FindNearestHeldRegion() const {
  const auto distance = [this](const PuzzleRegion* region) {
    return region->GetBodyPosition().distanceTo(lastTouchPos);
  };
  PuzzleRegion* nearest = nullptr;
  for (PuzzleRegion* region : fieldRegions) {
    if (IsHeld(region) && (!nearest || distance(region) < distance(nearest))) nearest = region;
  }
  return nearest;
}

// A second finger takes hold of the piece wherever it comes down, as if by a lever, and so can turn it.
void LevelLayer::Grab(int touchId, PuzzleRegion* region, bool secondFinger) {
  // The joint and the selection are stored under the same touch id, and LetGo relies on finding
  // both.
  mouseJoints[touchId] =
      CreateMouseJoint(groundBody, region->body, lastTouchPos, secondFinger ? kTurnPull : kDragPull);
  SelectRegion(touchId, region, secondFinger);
}

void LevelLayer::OnTouchesMoved(std::span<const Touch> moved) {
  for (auto& [id, touch] : touches) {
    const auto latest = std::ranges::find(moved, id, &Touch::id);
    // A finger missing from the batch gets its last location as its previous one, so its delta is
    // zero and Pinch sees it as standing still. This runs before the input check, so the stored
    // positions stay current even while input is refused.
    touch.previous = touch.location;
    if (latest != moved.end()) touch = *latest;
  }
  if (!TakesInput()) return;

  const size_t touchCount = touches.size();
  for (const Touch& touch : moved) {
    if (!claimedTouches.contains(touch.id)) continue;
    // A finger on the board leaves alone the button that another one holds down.
    if (!touches.contains(touch.id)) GetTouchedLayout()->OnTouchMoved(touch.location);
    // The count may be 0 here, when the moving finger is on the framed picture and not in touches.
    // With several fingers down, moves are handled below, from the updated list: each finger on
    // its own if a piece is held, otherwise a pinch of exactly two.
    if (touchCount <= 1) OnTouchMoved(touch);
  }
  if (touchCount <= 1 || levelCompleted || levelMenuShown) return;
  if (!selectedRegions.empty()) {
    for (const auto& [id, touch] : touches) OnTouchMoved(touch);
  } else if (touchCount == 2) {
    Pinch();
  }
}

void LevelLayer::OnTouchMoved(const Touch& touch) {
  if (touch.delta().length() > kRestingFingerSlack) StopFading();
  if (completeLayout) return;
  if (framedPic && framedPic->touches.contains(touch.id)) {
    framedPic->TouchMoved(touch);
    return;
  }
  if (soundSliderDragged) MoveSoundKnob(touch.location);
  if (IsMenuOpen()) return;

  lastTouchPos = mainContainer->toLocal(touch.location);
  UpdateHintPreview();
  if (const auto joint = mouseJoints.find(touch.id); joint != mouseJoints.end()) {
    joint->second->SetTarget(ToMetres(lastTouchPos));
  } else if (selectedRegions.empty()) {
    engine::log("in move mode");
    isPanning = true;
    // The field follows the finger, and MoveLevel subtracts its argument, hence the minus. Steps
    // stopped by the edge add no speed. Three steps of 10 to the right sum to -60, which
    // OnTouchEnded divides by 1 + 3 samples to get -15.
    if (MoveLevel(-touch.delta())) {
      panVelocity -= touch.delta() * 2;
      ++panSamples;
    }
  }
}

void LevelLayer::MoveSoundKnob(Vec2 point) {
  const auto [width, height] = soundSlider->getContentSize();
  const float x = std::clamp(soundSlider->toLocal(point).x, 0.0f, width);
  soundKnob->setPosition(x, height / 2);
  ShowSliderLevel(soundSliderFill, soundKnob);
  // The knob's place is mapped evenly onto the range: a quarter of the way along gives the minimum
  // plus a quarter of the span. The clamp above keeps the volume inside it.
  Profile::GetInstance()->soundVol = x / width * (soundSliderMax - soundSliderMin) + soundSliderMin;
}

void LevelLayer::Pinch() {
  const Touch& first = touches.begin()->second;
  const Touch& second = touches.rbegin()->second;
  const float before = first.previous.distanceTo(second.previous);
  const float now = first.location.distanceTo(second.location);
  if (before == 0 || now == 0) return;
  // Rescale subtracts its delta, so spreading the fingers from 100 to 200 passes -0.5 and raises
  // the scale by 0.5.
  Rescale((before - now) / now, (first.location + second.location) / 2);
}

// Whatever has happened to the level meanwhile, the finger lets go of all it held.
void LevelLayer::OnTouchEnded(const Touch& touch) {
  engine::log("Touch ended");
  // A touch that was never claimed, or was already dropped by ResetTouches, ends here without
  // effect.
  if (claimedTouches.erase(touch.id) == 0) return;
  const bool counted = touches.erase(touch.id) > 0;
  const bool heldFramedPic = framedPic && framedPic->touches.erase(touch.id) > 0;
  const bool heldKnob = counted && std::exchange(soundSliderDragged, false);
  StopFading();
  // The piece is released before the input check, because a level that has stopped taking input
  // meanwhile would otherwise keep it tied to a finger that is gone.
  LetGo(touch.id);
  if (std::exchange(isPanning, false)) panVelocity = panVelocity / panSamples;

  if (!TakesInput()) {
    GetTouchedLayout()->OnTouchCancelled();
    return;
  }
  if (!counted && !heldFramedPic && GetTouchedLayout()->OnTouchEnded(touch.location))
    engine::log("was interaction");
  if (heldKnob) SoundManager::PlaySound(sndButtonClick);
  if (counted && hintMode == eHintType::Square && !hintPointSet && !levelMenuShown && !levelCompleted)
    ApplyHint();
}

void LevelLayer::OnTouchCanceled() {
  engine::log("Touch canceled");
  ResetTouches();
}

void LevelLayer::OnTouchesCanceled() { engine::log("Touches canceled"); }

void LevelLayer::ResetTouches() {
  // One cancelled touch releases all fingers. The set is emptied before the loop, and LetGo
  // ignores ids that hold no piece.
  for (const int id : std::exchange(claimedTouches, {})) LetGo(id);
  touches.clear();
  if (framedPic) framedPic->touches.clear();
  GetTouchedLayout()->OnTouchCancelled();
  soundSliderDragged = false;
  isPanning = false;
  panVelocity = {};
  StopFading();
}

// The point of the field under the focus stays under it, however large the step, unless the field's edge
// stops the move.
void LevelLayer::Rescale(float delta, Vec2 focus) {
  const Vec2 before = mainContainer->toLocal(focus);
  const float scale = mainContainer->getScale();
  // The two limits may come in either order, and std::clamp is undefined when the lower bound
  // exceeds the upper.
  mainContainer->setScale(std::clamp(scale - delta, std::min(minZoom, maxZoom), std::max(minZoom, maxZoom)));
  // Going from scale 1 to 2 with the field at 0 and the focus at 100, the point under the focus
  // shifts from 100 to 50. The move is (50 - 100) * -2 = 100, which puts the field at -100 and its
  // point 100 back at 2 * 100 - 100 = 100.
  MoveLevel((mainContainer->toLocal(focus) - before) * -mainContainer->getScale());
}

// The field always covers the window left of the new zone.
bool LevelLayer::MoveLevel(Vec2 delta) {
  const engine::Size shown = fieldSize * mainContainer->getScale();
  const Vec2 from = mainContainer->getPosition();
  // With the zone at 900 and the field shown 1500 wide, x stays between -600 and 0. If the field
  // were narrower than the space, the outer max would win and keep its right edge at the zone.
  const Vec2 to(std::max(std::min(from.x - delta.x, 0.0f), newZoneNode->getPositionX() - shown.width),
                std::max(std::min(from.y - delta.y, 0.0f), engine::windowSize().height - shown.height));
  mainContainer->setPosition(to);
  return to != from;
}

void LevelLayer::SelectRegion(int touchId, PuzzleRegion* region, bool secondFinger) {
  if (framedPic) framedPic->touches.clear();
  region->flightTime = 0;
  // Must precede GetCarried, which falls back on this entry when the piece has no group.
  selectedRegions[touchId] = region;
  UpdateSelectedRegionsFromGroup(region, true, touchId);
  SortSelectedRegionsFromGroup(touchId);

  for (PuzzleRegion* carried : GetCarried(touchId)) {
    carried->SetLifted(true);
    SetTier(carried, Tier::Held);
  }
  // Only a piece taken from the new zone starts the clock for the quick-pick reward; picking up
  // one from the field does not.
  if (region->inNewZone) timeSincePickUp = 0;
  if (!secondFinger) SoundManager::PlaySound(sndPieceSelect);
}

void LevelLayer::LetGo(int touchId) {
  const auto joint = mouseJoints.find(touchId);
  if (joint == mouseJoints.end()) return;
  // The finger's joint has to go before DeselectRegion, which takes any joint left on the body as
  // a sign that the piece is still joined or being drawn home.
  world->DestroyJoint(joint->second);
  mouseJoints.erase(joint);
  DeselectRegion(touchId);
}

void LevelLayer::DeselectRegion(int touchId) {
  PuzzleRegion* region = selectedRegions.at(touchId);
  // Taken as a copy before the entries are erased, since they are what tells which pieces were
  // carried.
  const std::vector<PuzzleRegion*> carried = GetCarried(touchId);
  selectedRegions.erase(touchId);
  selectedGroups.erase(touchId);
  // The damping comes back first, because CheckRegionForSnapping below may set it to zero again
  // for a piece near its home.
  region->body->SetAngularDamping(PuzzleRegion::kAngularDamping);
  region->flightTime = 0;
  if (IsOverNewZone(region)) region->StopMoving();

  for (PuzzleRegion* member : carried) {
    member->SetLifted(false);
    if (!member->isPlaced) SetTier(member, Tier::Loose);
  }
  RelocateNewRegions(false, 0);
  // The frame looks only at pieces that move, and one that was held still does not; nor would springs that
  // the finger has weakened bring it home.
  region->KillSnapJoints();
  CheckRegionForSnapping(region);
  if (!region->body->GetJointList()) SoundManager::PlaySound(sndPieceDeselect);
}

void LevelLayer::ReleaseRegion(const PuzzleRegion* region) {
  // LetGo erases from selectedRegions, so the loop walks over a copy.
  for (const auto& [id, held] : std::map(selectedRegions)) {
    if (held == region) LetGo(id);
  }
}

// A piece without joins makes no group. Only this finger's group is built anew: another finger keeps its
// own until it lets go, or its pieces would stay lifted after that.
void LevelLayer::UpdateSelectedRegionsFromGroup(PuzzleRegion* region, bool clear, int touchId) {
  if (clear) selectedGroups.erase(touchId);
  for (int side = 0; side < PuzzleRegion::kSides; ++side) {
    PuzzleRegion* neighbour = region->GetJoinedNeighbour(side);
    // The test for a neighbour comes first because operator[] would create an empty group, and
    // GetCarried would then return nothing instead of the single piece. Skipping members already
    // listed ends the recursion where joined pieces form a ring. The starting piece enters the
    // group as a neighbour of its neighbours.
    if (!neighbour || std::ranges::count(selectedGroups[touchId], neighbour) > 0) continue;
    selectedGroups[touchId].push_back(neighbour);
    UpdateSelectedRegionsFromGroup(neighbour, false, touchId);
  }
}

void LevelLayer::SortSelectedRegionsFromGroup(int touchId) {
  const auto group = selectedGroups.find(touchId);
  if (group == selectedGroups.end()) return;
  // Larger products come first: row 1, column 3 gives 6 and goes before row 0, column 5 with 5.
  // Equal ones, such as all of column 0, keep the order in which they were found.
  std::ranges::stable_sort(group->second, std::greater(),
                           [](const PuzzleRegion* region) { return region->col * (region->row + 1); });
}

std::vector<PuzzleRegion*> LevelLayer::GetCarried(int touchId) const {
  const auto group = selectedGroups.find(touchId);
  return group != selectedGroups.end() ? group->second : std::vector{selectedRegions.at(touchId)};
}

// True only for the piece that a finger holds directly; those dragged along with it are found by
// FindHeldGroup.
bool LevelLayer::IsHeld(const PuzzleRegion* region) const {
  return std::ranges::any_of(selectedRegions, [region](const auto& entry) { return entry.second == region; });
}

// The pointer leads into selectedGroups and is good only until that finger's group is erased.
const std::vector<PuzzleRegion*>* LevelLayer::FindHeldGroup(const PuzzleRegion* region) const {
  for (const auto& [id, group] : selectedGroups) {
    if (std::ranges::count(group, region) > 0) return &group;
  }
  return nullptr;
}

const PuzzleRegion* LevelLayer::FindHolder(const PuzzleRegion* region) const {
  if (IsHeld(region)) return region;
  for (const auto& [id, group] : selectedGroups) {
    const auto held = selectedRegions.find(id);
    if (held != selectedRegions.end() && std::ranges::count(group, region) > 0) return held->second;
  }
  return nullptr;
}

void LevelLayer::FadePieces() {
  for (PuzzleRegion* region : regions) {
    if (!region->isPlaced) continue;
    FadeTo(region->imageSprite, 0.3f, kFadedOpacity);
    FadeTo(region->shadow->getChildByTag(PuzzleRegion::kShadowTag), 0.3f, 0);
  }
}

void LevelLayer::UnfadePieces() {
  for (PuzzleRegion* region : regions) {
    if (!region->isPlaced) continue;
    engine::Node* shade = region->shadow->getChildByTag(PuzzleRegion::kShadowTag);
    // A fade-out still running would work against the fade back, so both nodes are stopped first.
    shade->stopAllActions();
    region->imageSprite->stopAllActions();
    region->imageSprite->setColor(engine::kWhite);  // that may have stopped the flash of its placing
    FadeTo(region->imageSprite, 0.2f, 255);
    FadeTo(shade, 0.2f, PuzzleRegion::kShadowOpacity);
  }
}

void LevelLayer::StopFading() {
  // Only a timer past the delay means that the pieces have begun to fade; a shorter rest is just
  // called off. BeginBoardTouch starts the wait at 0, and -1 ends it.
  if (fadeTimer > kFadeDelay) UnfadePieces();
  fadeTimer = -1;
}
