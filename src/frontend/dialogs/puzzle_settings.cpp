/*
 * Works out the five grids for a picture's shape and prices a choice by the records of earlier
 * solves.
 */
#include "frontend/dialogs/puzzle_settings.h"

#include <algorithm>

namespace {

constexpr std::array<int, kPuzzleOptions> kPiecesOnShortSide = {4, 6, 8, 10, 12};
constexpr std::array<int, kPuzzleOptions> kRewards = {1, 2, 6, 9, 15};

}  // namespace

// The rotation bonus rounds up: a reward of 9 pays 9 + 5 = 14 at first, 5 once solved unrotated,
// and 0 once solved rotated.
int PuzzleSettings::RewardFor(bool rotate, std::span<const CompletedPuzzle> solved) const {
  if (std::ranges::any_of(solved, &CompletedPuzzle::rotate)) return 0;
  const int rotationBonus = rotate ? (reward + 1) / 2 : 0;
  return (solved.empty() ? reward : 0) + rotationBonus;
}

PuzzleOptions MakePuzzleOptions(engine::Size picture) {
  // Saved puzzles are matched by their rows and columns, so the rounding here must not change.
  const float aspect = picture.width / picture.height;
  PuzzleOptions options;
  for (int i = 0; i < kPuzzleOptions; ++i) {
    const int base = kPiecesOnShortSide[i];
    // A 1000 by 750 picture with base 4 gets 4 rows and 5 columns, 5.33 being cut down.
    options[i] = aspect >= 1 ? PuzzleSettings{base, static_cast<int>(aspect * base), kRewards[i]}
                             : PuzzleSettings{static_cast<int>(base / aspect), base, kRewards[i]};
  }
  return options;
}
