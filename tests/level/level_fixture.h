#pragma once

// The whole game with somebody at the jigsaw, for the tests of the board.

#include "player/game.h"
#include "player/puzzle_player.h"

class Jigsaw : public Game {
 protected:
  void Start(const Puzzle& puzzle = {}, const Device& device = {}) {
    player.Launch(device);
    hands.Open(puzzle);
  }

  LevelLayer& Level() const { return hands.Level(); }

  // A point of the window where no piece of a fresh puzzle waits or belongs.
  engine::Vec2 OffThePicture() const { return {450, 50}; }

  // Brings a waiting piece to the top of the zone, where a finger can reach it, by laying those above it
  // back in at the bottom.
  PuzzleRegion* Reach(PuzzleRegion* piece) {
    while (piece->inNewZone && hands.WhereIs(piece).y < 100) {
      PuzzleRegion* top = Level().newZoneRegions.front();
      hands.PickUp(top);
      hands.CarryTo({hands.WhereIs(top).x, -2000});
      hands.Drop();
      hands.WaitForRest();
    }
    return piece;
  }

  // Places pieces until two neighbours wait, and returns them.
  std::pair<PuzzleRegion*, PuzzleRegion*> TwoWaitingNeighbours() {
    for (;; hands.PlacePieces(1), hands.WaitForRest()) {
      for (PuzzleRegion* a : Level().newZoneRegions) {
        for (PuzzleRegion* b : Level().newZoneRegions) {
          if (a != b && a->HasSharedEdge(b)) return {a, b};
        }
      }
    }
  }

  // Joins the two on the board, too far from home to be drawn there.
  void LayTogether(PuzzleRegion* first, PuzzleRegion* second) {
    const engine::Vec2 home = hands.HomeOf(first);
    hands.MovePiece(Reach(first), {home.x < 450 ? 600.0f : 300.0f, 384});
    hands.WaitForRest();
    hands.Join(Reach(second), first);
    hands.WaitForRest();
  }

  PuzzlePlayer hands{*this};
};
