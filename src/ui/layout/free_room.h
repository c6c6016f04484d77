#pragma once

// A map of the window that tells where a box would cover nothing of what a screen shows. A hint's cloud and
// a desktop notice are placed by it, as each screen leaves a different corner free, and a narrow window
// little room.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"

class FreeRoom {
 public:
  static constexpr float kCellSize = 4;  // design units; boxes are rounded out to whole cells

  // `taken` holds boxes in the window, which may reach beyond it.
  FreeRoom(engine::Size window, const std::vector<engine::Rect>& taken) : FreeRoom(window, {taken}) {}
  // The same in up to three tiers, a cell of each counting as more than all the cells of those before it, so
  // that a box without room covers what matters least: pictures rather than words, say, and buttons last.
  FreeRoom(engine::Size window, std::initializer_list<std::vector<engine::Rect>> tiers);

  struct Spot {
    engine::Vec2 center;
    std::int64_t coveredCells = 0;  // of the taken boxes, each by its tier; 0 for a free spot
    int tier = 0;                   // the highest of the tiers that it covers, from 1; 0 for a free spot
  };
  // Of the places in the window for a box of that size, the one that covers least, and of those the one
  // nearest `wanted`. None when the box is larger than the window.
  std::optional<Spot> Find(engine::Size box, engine::Vec2 wanted) const;
  // A box at a place of the caller's, told as Find tells its spot; the part beyond the window covers nothing.
  Spot At(const engine::Rect& box) const;

  struct ScaledSpot {
    float scale = 0;
    Spot spot;
  };
  // For something that may be shown smaller where room is short: the largest scale from `smallest` to
  // `largest` at which `find` gives a free spot, to `steps` halvings, and that spot; where none is free, the
  // smallest scale and the spot that `find` gives there. None when `find` gives none.
  static std::optional<ScaledSpot> FindLargest(const std::function<std::optional<Spot>(float scale)>& find,
                                               float smallest, float largest, int steps);
  // Of two places for words, whether the first is the better: it covers less, or as little with letters
  // larger by more than rounding.
  static bool IsBetter(const Spot& spot, float letters, const Spot& best, float bestLetters);

 private:
  // Taken cells in the columns [column, column + width) and the rows [row, row + height).
  std::int64_t Count(int column, int row, int width, int height) const;
  Spot SpotOf(engine::Vec2 center, std::int64_t coveredCells) const;

  int columns = 0;
  int rows = 0;
  std::vector<std::int64_t> tierCosts;  // of a cell of each tier
  std::vector<std::int64_t> sums;  // of taken cells below and left of each corner, (columns + 1) × (rows + 1)
};

// The largest scale from `smallest` to `largest` at which `fits` holds, to `steps` halvings; `smallest`
// where it holds nowhere. A scale below one that fits is taken to fit.
float LargestScaleWhere(const std::function<bool(float scale)>& fits, float smallest, float largest,
                        int steps);
