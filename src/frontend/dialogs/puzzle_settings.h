#pragma once

// The five ways to cut a picture that the preview dialog offers, and what solving each of them pays.

#include <array>
#include <span>

#include "data/profile_records.h"
#include "engine/base/geometry.h"

struct PuzzleSettings {
  int Pieces() const { return rows * cols; }
  // The coins for solving it now. Rotation adds half of the reward, and what one of the `solved` records
  // of this size has paid is not paid again.
  int RewardFor(bool rotate, std::span<const CompletedPuzzle> solved) const;

  int rows = 0;
  int cols = 0;
  int reward = 0;  // for the first solving, without rotation

  bool operator==(const PuzzleSettings&) const = default;
};

inline constexpr int kPuzzleOptions = 5;
using PuzzleOptions = std::array<PuzzleSettings, kPuzzleOptions>;

// From the fewest pieces to the most, each about square.
PuzzleOptions MakePuzzleOptions(engine::Size picture);
