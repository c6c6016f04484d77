/*
 * Moves puzzle pieces with one finger, turns them with a second, and builds joining, placing and
 * solving on that. `held` and `finger` carry the state between the steps: PickUp sets both,
 * CarryTo moves the finger along with the piece, TurnTo circles the second finger about the first,
 * and Drop lets go. CarryTo, TurnTo and Drop therefore belong after a PickUp that succeeded. After
 * each move the code waits until the piece stands still, since it lags and swings behind the
 * finger.
 */
#include "player/puzzle_player.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/log.h"
#include "frontend/scene/main_scene.h"
#include "level/units.h"

using engine::Vec2;

namespace {

constexpr int kSecondFinger = 1;
constexpr float kFingerGap = 70;      // design units
constexpr float kTurnPerFrame = 15;   // degrees
constexpr float kCarryPerFrame = 30;  // design units
constexpr float kSteady = 0.5f;       // design units, or degrees, in a frame

Vec2 Turned(Vec2 v, float clockwiseDegrees) {
  const float angle = ToBodyAngle(clockwiseDegrees);
  return {v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle)};
}

std::string NameOf(const PuzzleRegion* piece) {
  return engine::format("piece %d,%d", piece->row, piece->col);
}

// For asking once a frame. One still frame may be only the turning point of a swing.
std::function<bool()> StandsStill(const PuzzleRegion* piece) {
  // The closure remembers the last look, so every wait needs a new one. Its first call compares
  // with the origin and no rotation, and it cannot be true before the third call.
  return [piece, position = Vec2(), rotation = 0.0f, stillFrames = 0]() mutable {
    const Vec2 now = piece->toWorld({});
    const bool still =
        position.distanceTo(now) < kSteady && AngleBetween(rotation, piece->getRotation()) < kSteady;
    position = now;
    rotation = piece->getRotation();
    stillFrames = still ? stillFrames + 1 : 0;
    return stillFrames >= 3;
  };
}

}  // namespace

// Returns while the level is still loading; Open adds the waits that make the pieces usable.
void PuzzlePlayer::BeginToOpen(const Puzzle& puzzle) {
  player.Scene().CloseLevel();
  player.Scene().ShowLoadingDialog();
  player.Scene().ShowLevel(puzzle.pack, puzzle.pic, puzzle.seed, puzzle.rows, puzzle.cols, puzzle.rotate,
                           eGameMode::Jigsaw, eInitMode::Default, false, puzzle.reward, 1);
}

void PuzzlePlayer::Open(const Puzzle& puzzle) {
  BeginToOpen(puzzle);
  player.WaitUntil("the puzzle is cut", [this] { return Level().levelRunning; });
  rig.RunFor(0.3f);
  WaitForRest();
}

LevelLayer& PuzzlePlayer::Level() const {
  if (!player.Scene().levelLayer) throw std::runtime_error("No level is open");
  return *player.Scene().levelLayer;
}

PuzzleRegion* PuzzlePlayer::Piece(int row, int col) const {
  for (PuzzleRegion* piece : Level().regions) {
    if (piece->row == row && piece->col == col) return piece;
  }
  throw std::runtime_error(engine::format("There is no piece %d,%d", row, col));
}

int PuzzlePlayer::CountPlaced() const {
  return static_cast<int>(std::ranges::count(Level().regions, true, &PuzzleRegion::isPlaced));
}

Vec2 PuzzlePlayer::WhereIs(const PuzzleRegion* piece) const { return piece->toWorld({}); }

Vec2 PuzzlePlayer::HomeOf(const PuzzleRegion* piece) const {
  // Home positions are in the coordinates of the pieces' node, so they follow when the board is
  // moved or zoomed.
  return Level().piecesNode->toWorld(piece->homePos);
}

std::string PuzzlePlayer::LookAtBoard() const {
  std::string board;
  for (int cell = 0; cell < Level().rows * Level().cols; ++cell) {
    // With 4 columns, cell 6 is row 1, column 2. A cell without a piece makes Piece throw.
    const PuzzleRegion* piece = Piece(cell / Level().cols, cell % Level().cols);
    board += NameOf(piece) + engine::format(" cut at %.1f,%.1f", piece->homePos.x, piece->homePos.y);
    if (!piece->isVisible()) {
      board += " unseen\n";
      continue;
    }
    board += piece->isPlaced ? " placed" : piece->inNewZone ? " waiting" : " loose";
    // The remainder brings rotations into -180 to 180, so a piece at 350 degrees is listed as -10.
    board +=
        engine::format(" at %ld,%ld turned %ld", std::lround(WhereIs(piece).x), std::lround(WhereIs(piece).y),
                       std::lround(std::remainder(piece->getRotation(), 360)));
    for (int side = 0; side < PuzzleRegion::kSides; ++side) {
      if (const PuzzleRegion* other = piece->GetJoinedNeighbour(side)) board += " joined to " + NameOf(other);
    }
    board += piece->shadow->isVisible() ? "\n" : " without shadow\n";
  }
  return board;
}

void PuzzlePlayer::WaitForRest() {
  std::vector<Vec2> before;
  player.WaitUntil("the pieces rest", [&] {
    std::vector<Vec2> now;
    for (const PuzzleRegion* piece : Level().regions) now.push_back(piece->getPosition());
    // The first look finds `before` empty, so with pieces on the board at least two looks must
    // agree. Actions are asked about too, because one that is waiting moves nothing.
    return std::exchange(before, now) == now &&
           std::ranges::none_of(Level().regions, &PuzzleRegion::hasActions);
  });
}

PuzzleRegion* PuzzlePlayer::NextPiece() {
  // Pieces on the field come first; only when there are none does it wait for the new zone to
  // offer one.
  if (!Level().fieldRegions.empty()) return Level().fieldRegions.front();
  player.WaitUntil("a piece waits", [this] { return !Level().newZoneRegions.empty(); });
  return Level().newZoneRegions.front();
}

void PuzzlePlayer::PickUp(PuzzleRegion* piece) {
  // A piece in motion would be gone from the spot where the finger is about to press.
  player.WaitUntil(NameOf(piece) + " has arrived", [piece] { return !piece->hasActions(); });
  const int pickUps = piece->pickUpCount;
  finger = WhereIs(piece);
  rig.Press(finger);
  // The piece's own count tells whether the press took hold of it or of something else.
  if (piece->pickUpCount == pickUps) {
    // Lifted, as anybody's would be: the touch may have been for something else, a hint that waits for it.
    rig.Release();
    throw std::runtime_error("The finger misses " + NameOf(piece));
  }
  held = piece;
}

void PuzzlePlayer::CarryTo(Vec2 point) {
  // The frames grow with the distance to keep the speed even: 300 units take 2 + 10 = 12 frames.
  rig.Slide(point, 2 + static_cast<int>(finger.distanceTo(point) / kCarryPerFrame));
  finger = point;
  player.WaitUntil(NameOf(held) + " follows", StandsStill(held));
}

Vec2 PuzzlePlayer::FindRoomForSecondFinger() const {
  // Tries eight directions, 45 degrees apart, and returns the offset from the first finger, not a
  // point. The held piece itself does not count as an obstacle.
  for (int degrees = 0; degrees < 360; degrees += 45) {
    const Vec2 reach = Turned({0, kFingerGap}, static_cast<float>(degrees));
    const bool taken = std::ranges::any_of(Level().fieldRegions, [&](const PuzzleRegion* other) {
      return other != held && other->IsPointInPoly(other->toLocal(finger + reach));
    });
    if (!taken) return reach;
  }
  throw std::runtime_error("No room for a second finger beside " + NameOf(held));
}

void PuzzlePlayer::TurnTo(float degrees) {
  const Vec2 reach = FindRoomForSecondFinger();
  // The remainder takes the shorter way round. From 350 to 0 degrees it turns by 10, in one frame;
  // a turn by 90 takes 1 + 6 = 7 frames.
  const float turn = std::remainder(degrees - held->getRotation(), 360.0f);
  const int frames = 1 + static_cast<int>(std::abs(turn) / kTurnPerFrame);
  rig.Press(finger + reach, kSecondFinger);
  for (int frame = 1; frame <= frames; ++frame) {
    rig.Move(finger + Turned(reach, turn * static_cast<float>(frame) / static_cast<float>(frames)),
             kSecondFinger);
  }
  player.WaitUntil(NameOf(held) + " has turned", StandsStill(held));
  // Released only after the piece has settled. The first finger stays down, so the piece is still
  // held.
  rig.Release(kSecondFinger);
}

void PuzzlePlayer::Drop() {
  rig.Release();
  held = nullptr;
}

void PuzzlePlayer::MovePiece(PuzzleRegion* piece, Vec2 to) {
  PickUp(piece);
  // Up to 10 degrees off is left alone. Beyond that the piece is turned at the window's centre,
  // where there is space for a finger beside it.
  if (AngleBetween(piece->getRotation(), 0) > 10) {
    CarryTo(engine::windowSize().center());
    TurnTo(0);
  }
  CarryTo(to);
  Drop();
}

void PuzzlePlayer::Join(PuzzleRegion* piece, const PuzzleRegion* neighbour) {
  const auto beside = [&](float distance) {
    // The offset goes through the neighbour's own transform, so it also fits a neighbour that is
    // turned. For homes 100 apart, the stages aim 200, 130 and 100 away.
    return neighbour->toWorld((piece->homePos - neighbour->homePos) * distance);
  };
  PickUp(piece);
  // In stages, because a piece swivels as it is dragged and may knock the neighbour aside.
  const float distances[] = {2, 1.3f, 1};
  for (size_t stage = 0; !piece->HasConnections(); ++stage) {
    // Thirty stages are ten rounds of the three distances.
    if (stage == 30) throw std::runtime_error(NameOf(piece) + " does not join " + NameOf(neighbour));
    if (Level().rotate && !piece->inNewZone) TurnTo(neighbour->getRotation());
    player.WaitUntil(NameOf(neighbour) + " lies still", StandsStill(neighbour));
    // Asked again, because the piece may have joined during the turn or the wait, and carrying on
    // would drag the joined pair about.
    if (!piece->HasConnections()) CarryTo(beside(distances[stage % std::size(distances)]));
  }
  Drop();
}

void PuzzlePlayer::Place(PuzzleRegion* piece) {
  // Home is worked out before the piece is lifted. Arriving there is not enough: the game itself
  // must mark the piece as placed within 3 seconds.
  MovePiece(piece, HomeOf(piece));
  player.WaitUntil(
      NameOf(piece) + " is placed", [piece] { return piece->isPlaced; }, 3);
}

void PuzzlePlayer::PlacePieces(int count) {
  for (int i = 0; i < count; ++i) Place(NextPiece());
}

// The level's own flag ends the loop, not a count, so a partly solved board works too. If no piece
// turns up, the wait in NextPiece throws.
void PuzzlePlayer::Solve() {
  while (!Level().levelCompleted) Place(NextPiece());
}
