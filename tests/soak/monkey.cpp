/*
 * Act plays one frame: a finger that is down goes one step on in its gesture, and a free one may
 * start another. Invent makes the gestures, either a drag of a puzzle piece or a touch at a point
 * that Aim has found. Each choice rolls the one shared dice, so an added, dropped or reordered
 * roll changes the rest of the run for a given seed.
 */
#include "soak/monkey.h"

#include <algorithm>

#include "frontend/menu/tiles/menu_tile.h"
#include "frontend/scene/main_scene.h"
#include "ui/layout/mox_layout_button.h"

using engine::Node;
using engine::Vec2;

namespace {

engine::InputDispatcher& Input() { return engine::stage().input(); }

}  // namespace

void Monkey::Act() {
  if (dice.OneIn(frantic ? 200 : 500)) frantic = !frantic;
  for (int finger = 0; finger < std::ssize(fingers); ++finger) {
    if (fingers[finger]) {
      Advance(finger);
    } else if (dice.OneIn(frantic ? 4 : finger == 0 ? 10 : 300)) {
      fingers[finger] = Invent();
      Input().touchDown(finger, fingers[finger]->at);
      ++touches;
    }
  }
  if (dice.OneIn(400)) {
    // Rolled ahead of the call, since C++ leaves the order of evaluating arguments open, and
    // Anywhere rolls too.
    const float notches = dice.Between(-3, 3);
    Input().wheel(notches, Anywhere());
  }
  if (dice.OneIn(1500)) LetGo();
}

void Monkey::LetGo() {
  // Counts before the gestures are cleared, or there would be nothing left to count.
  cancels +=
      static_cast<int>(std::ranges::count_if(fingers, [](const auto& down) { return down.has_value(); }));
  fingers = {};
  Input().cancelAllTouches();
}

void Monkey::Advance(int finger) {
  Gesture& gesture = *fingers[finger];
  if (gesture.moveFrames > 0) {
    // Dividing by the frames that are left gives equal steps and ends on the target: 30 pixels in
    // 3 frames are 30/3, 20/2 and 10/1.
    gesture.at += (gesture.to - gesture.at) / static_cast<float>(gesture.moveFrames--);
    return Input().touchMove(finger, gesture.at);
  }
  // With no rest left the finger goes up in this same call, so a gesture of 0 and 0 frames lasts
  // from one frame to the next.
  if (gesture.restFrames-- > 0) return;
  if (dice.OneIn(25)) {
    Input().touchCancel(finger);
    ++cancels;
  } else {
    Input().touchUp(finger, gesture.at);
  }
  // Must come last, since gesture refers to what is destroyed here.
  fingers[finger].reset();
}

Monkey::Gesture Monkey::Invent() {
  const LevelLayer* level = player.Scene().levelLayer;
  if (level && level == player.TopScreen() && !dice.OneIn(3)) {
    if (const auto gesture = MovePiece(*level)) return *gesture;
  }
  const Vec2 at = Aim();
  const int rest = dice.OneIn(10) ? dice.Roll(10, 90) : dice.Roll(0, 3);
  if (!dice.OneIn(4)) return {at, at, 0, rest};
  return {at, dice.OneIn(2) ? Anywhere() : Near(at, 150), dice.Roll(1, 25), rest};
}

// Home, or next to a loose piece as it would lie in the picture, or anywhere.
std::optional<Monkey::Gesture> Monkey::MovePiece(const LevelLayer& level) {
  const auto& pieces = dice.OneIn(2) ? level.fieldRegions : level.newZoneRegions;
  if (pieces.empty() || level.levelCompleted) return std::nullopt;
  const PuzzleRegion* piece = dice.Pick(pieces);
  const Vec2 at = Near(piece->toWorld({}), 10);
  // A piece whose grabbing point is outside the window cannot be taken, and Invent falls back to
  // Aim.
  if (!engine::Rect({}, engine::windowSize()).contains(at)) return std::nullopt;

  Vec2 to = dice.OneIn(2) ? Anywhere() : level.piecesNode->toWorld(piece->homePos);
  for (const PuzzleRegion* other : level.fieldRegions) {
    // The sum is 1 only for pieces that share an edge: a diagonal one gives 2, and the piece
    // itself 0.
    const bool neighbours = std::abs(other->row - piece->row) + std::abs(other->col - piece->col) == 1;
    // The offset between the homes goes through the neighbour's own transform, so it follows where
    // that piece lies now. With several neighbours the last one to pass the roll wins.
    if (neighbours && !dice.OneIn(3)) to = other->toWorld(piece->homePos - other->homePos);
  }
  return Gesture{at, to, dice.Roll(2, 20), dice.Roll(0, 30)};
}

Vec2 Monkey::Aim() {
  // Now and then at a screen that is covered, and should not answer.
  Node* root = player.TopScreen() && !dice.OneIn(10) ? player.TopScreen() : &player.Scene();
  // Each kind is tried only if the one before gave no point. Where all kinds are found, tiles get
  // 1/2, buttons 3/8, sprites 1/16 and blind touches 1/16.
  std::optional<Vec2> point;
  if (dice.OneIn(2)) point = AimAt<MenuTile>(root);
  if (!point && !dice.OneIn(4)) point = AimAt<MOXLayoutButton>(root);
  if (!point && dice.OneIn(2)) point = AimAt<engine::Sprite>(root);
  return point ? *point : Anywhere();
}

template <typename Kind>
std::optional<Vec2> Monkey::AimAt(Node* root) {
  std::vector<Kind*> nodes = NodesBelow<Kind>(root);
  // One roll for the whole list, so the number of rolls does not depend on how many nodes there
  // are.
  const bool hiddenToo = dice.OneIn(10);
  std::erase_if(nodes, [hiddenToo](const Node* node) {
    return !(hiddenToo || IsShown(node)) || !engine::Rect({}, engine::windowSize()).contains(CenterOf(node));
  });
  if (nodes.empty()) return std::nullopt;
  return CenterOf(dice.Pick(nodes));
}

// A mouse can be dragged out of the window.
Vec2 Monkey::Anywhere() {
  constexpr float kBeyond = 30;
  const engine::Size window = engine::windowSize();
  return {dice.Between(-kBeyond, window.width + kBeyond), dice.Between(-kBeyond, window.height + kBeyond)};
}

Vec2 Monkey::Near(Vec2 point, float reach) {
  return point + Vec2{dice.Between(-reach, reach), dice.Between(-reach, reach)};
}
