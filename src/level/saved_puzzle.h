#pragma once

// The board of an unfinished puzzle, as one entry of its pack's progress file. The file is read and written
// whole, and all else in it is kept.

#include <memory>
#include <optional>
#include <vector>

#include "data/profile_records.h"
#include "engine/base/geometry.h"
#include "level/level_types.h"

class PuzzlePack;

struct SavedPiece {
  int row = 0;
  int col = 0;
  bool isPlaced = false;
  bool inNewZone = false;
  engine::Vec2 position;  // in the field; counts only for a loose piece
  float rotation = 0;     // clockwise degrees
  bool inUse = false;
  bool isAsleep = false;
  float boardTime = 0;
  bool joined = false;  // to which neighbours follows from how they lie
};

struct SavedFramedPic {
  engine::Vec2 position;
  engine::Size box;
};

struct SavedPuzzle {
  // Null when the file has no entry for the picture.
  static std::unique_ptr<SavedPuzzle> Load(const PuzzlePack& pack, int picUid);
  // False when the file could not be written; the old one is then whole.
  bool Store(const PuzzlePack& pack, int picUid) const;

  // False for an entry that is damaged, or leaves nothing to play. None of the rest counts then.
  bool usable = true;

  int colorNumber = 0;
  int rows = 0;
  int cols = 0;
  int seed = 0;
  bool rotate = false;
  eGameMode gameMode{};
  eInitMode initMode{};
  double levelTimer = 0;
  int hintsPic = 0;
  int hintsSquare = 0;
  int hintsRandom = 0;
  double levelCoins = 0;
  double levelExp = 0;
  float levelScore = 0;
  bool picHintBought = false;
  bool picOn = false;
  std::optional<SavedFramedPic> framedPic{};  // only while it shows
  std::vector<SavedPiece> pieces{};           // one a cell; those that wait are in the order of the zone
};
