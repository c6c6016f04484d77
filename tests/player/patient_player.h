#pragma once

// Somebody who is handed the game in whatever state others have left it, and sorts it out with fingers and
// the wheel alone. Giving up throws std::runtime_error.

#include "player/puzzle_player.h"

class PatientPlayer {
 public:
  explicit PatientPlayer(Rig& rig) : rig(rig), player(rig), puzzle(rig) {}

  // Backs out of every screen, until the main menu answers a tap.
  void ReturnToMenu();
  // Backs out of whatever covers the level and solves it, however the pieces lie. Returns in the frame of the
  // win.
  void FinishPuzzle();

 private:
  // One tap on the way out of the top screen, if it offers one yet.
  void BackOut();
  bool TapIfOffered(const std::string& handle);
  void ClearTheView();
  void PutFramedPictureAway();
  bool IsWithinReach(engine::Vec2 point) const;
  std::optional<engine::Vec2> FindGrip(const PuzzleRegion* piece) const;
  void DragIntoTheOpen(const PuzzleRegion* piece, int attempt);
  void TryToPlace(int attempt);

  Rig& rig;
  Player player;
  PuzzlePlayer puzzle;
};
