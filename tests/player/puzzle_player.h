#pragma once

// Somebody who does the open jigsaw with nothing but fingers: drags pieces out of the new zone, turns them
// with a second finger and drops them at home. Whatever cannot be done throws std::runtime_error.

#include <string>

#include "level/level_layer.h"
#include "player/player.h"

// A puzzle as the main scene is asked for it.
struct Puzzle {
  int pack = 1;
  int pic = 1;
  int rows = 4;
  int cols = 6;
  bool rotate = false;
  int seed = 7;
  int reward = 10;
};

class PuzzlePlayer {
 public:
  explicit PuzzlePlayer(Rig& rig) : rig(rig), player(rig) {}

  // Opens the level without the walk through the menus, and with a cut that is the same every time. An open
  // level is dropped unsaved, and a saved board is continued. Returns when the first pieces have risen into
  // the new zone.
  void Open(const Puzzle& puzzle = {});
  // The same without a frame run.
  void BeginToOpen(const Puzzle& puzzle = {});

  LevelLayer& Level() const;
  PuzzleRegion* Piece(int row, int col) const;
  int CountPlaced() const;
  // In the window.
  engine::Vec2 WhereIs(const PuzzleRegion* piece) const;
  engine::Vec2 HomeOf(const PuzzleRegion* piece) const;
  // A line for every piece: its state, its joins, and where a loose one lies. Equal boards read alike.
  std::string LookAtBoard() const;

  // Steps until no piece moves.
  void WaitForRest();
  // A loose piece if there is one, or else the top one of the new zone.
  PuzzleRegion* NextPiece();

  // The first finger. It takes the piece by its middle, which must be in the window.
  void PickUp(PuzzleRegion* piece);
  // Ends with the piece at rest under the finger.
  void CarryTo(engine::Vec2 point);
  // With the second finger, to so many degrees clockwise from upright.
  void TurnTo(float degrees);
  void Drop();

  // The whole way, for one piece and for the next ones.
  void MovePiece(PuzzleRegion* piece, engine::Vec2 to);
  // Brings the piece up against a loose neighbour until the two hold together.
  void Join(PuzzleRegion* piece, const PuzzleRegion* neighbour);
  void Place(PuzzleRegion* piece);
  void PlacePieces(int count);
  // Returns in the frame of the win.
  void Solve();

 private:
  engine::Vec2 FindRoomForSecondFinger() const;

  Rig& rig;
  Player player;
  PuzzleRegion* held = nullptr;
  engine::Vec2 finger;
};
