#include "ui/layout/free_room.h"

#include <algorithm>
#include <cmath>

using engine::Rect;
using engine::Vec2;

FreeRoom::FreeRoom(engine::Size window, std::initializer_list<std::vector<Rect>> tiers)
    : columns(static_cast<int>(window.width / kCellSize)), rows(static_cast<int>(window.height / kCellSize)) {
  std::vector<std::int64_t> cells(static_cast<size_t>(columns * rows), 0);
  const auto mark = [&](const std::vector<Rect>& boxes, std::int64_t cost) {
    for (const Rect& box : boxes) {
      if (box.width <= 0 || box.height <= 0) continue;
      const int left = std::max(0, static_cast<int>(std::floor(box.x / kCellSize)));
      const int bottom = std::max(0, static_cast<int>(std::floor(box.y / kCellSize)));
      const int right = std::min(columns, static_cast<int>(std::ceil(box.maxX() / kCellSize)));
      const int top = std::min(rows, static_cast<int>(std::ceil(box.maxY() / kCellSize)));
      for (int row = bottom; row < top; ++row) {
        const auto start = cells.begin() + row * columns;
        std::for_each(start + left, start + std::max(left, right),
                      [cost](std::int64_t& cell) { cell = std::max(cell, cost); });
      }
    }
  };
  std::int64_t cost = 1;
  for (const std::vector<Rect>& tier : tiers) {
    mark(tier, cost);
    tierCosts.push_back(cost);
    cost *= static_cast<std::int64_t>(columns) * rows + 1;
  }

  sums.assign(static_cast<size_t>((columns + 1) * (rows + 1)), 0);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      sums[(row + 1) * (columns + 1) + column + 1] =
          cells[row * columns + column] + sums[row * (columns + 1) + column + 1] +
          sums[(row + 1) * (columns + 1) + column] - sums[row * (columns + 1) + column];
    }
  }
}

std::int64_t FreeRoom::Count(int column, int row, int width, int height) const {
  const auto at = [this](int x, int y) { return sums[y * (columns + 1) + x]; };
  return at(column + width, row + height) - at(column, row + height) - at(column + width, row) +
         at(column, row);
}

FreeRoom::Spot FreeRoom::SpotOf(Vec2 center, std::int64_t coveredCells) const {
  // The cells of a tier count for more than all of those below, so what they add up to tells the highest.
  const auto tier = std::ranges::upper_bound(tierCosts, coveredCells) - tierCosts.begin();
  return {center, coveredCells, static_cast<int>(tier)};
}

FreeRoom::Spot FreeRoom::At(const Rect& box) const {
  const int left = std::clamp(static_cast<int>(std::floor(box.x / kCellSize)), 0, columns);
  const int bottom = std::clamp(static_cast<int>(std::floor(box.y / kCellSize)), 0, rows);
  const int right = std::clamp(static_cast<int>(std::ceil(box.maxX() / kCellSize)), left, columns);
  const int top = std::clamp(static_cast<int>(std::ceil(box.maxY() / kCellSize)), bottom, rows);
  return SpotOf(box.center(), Count(left, bottom, right - left, top - bottom));
}

std::optional<FreeRoom::Spot> FreeRoom::Find(engine::Size box, Vec2 wanted) const {
  const int width = static_cast<int>(std::ceil(box.width / kCellSize));
  const int height = static_cast<int>(std::ceil(box.height / kCellSize));
  if (width > columns || height > rows) return std::nullopt;

  std::optional<Spot> best;
  float bestDistance = 0;
  for (int row = 0; row + height <= rows; ++row) {
    for (int column = 0; column + width <= columns; ++column) {
      const std::int64_t covered = Count(column, row, width, height);
      if (best && covered > best->coveredCells) continue;
      const Vec2 center = Vec2(column + width / 2.0f, row + height / 2.0f) * kCellSize;
      const float distance = center.distanceTo(wanted);
      if (best && covered == best->coveredCells && distance >= bestDistance) continue;
      best = Spot{center, covered};
      bestDistance = distance;
    }
  }
  if (best) best = SpotOf(best->center, best->coveredCells);
  return best;
}

std::optional<FreeRoom::ScaledSpot> FreeRoom::FindLargest(
    const std::function<std::optional<Spot>(float scale)>& find, float smallest, float largest, int steps) {
  const auto isFree = [&](float scale) {
    const std::optional<Spot> spot = find(scale);
    return spot && spot->coveredCells == 0;
  };
  const float scale = LargestScaleWhere(isFree, smallest, largest, steps);
  const std::optional<Spot> spot = find(scale);
  if (!spot) return std::nullopt;
  return ScaledSpot{scale, *spot};
}

bool FreeRoom::IsBetter(const Spot& spot, float letters, const Spot& best, float bestLetters) {
  constexpr float kRounding = 0.5f;
  return spot.coveredCells < best.coveredCells ||
         (spot.coveredCells == best.coveredCells && letters > bestLetters + kRounding);
}

float LargestScaleWhere(const std::function<bool(float scale)>& fits, float smallest, float largest,
                        int steps) {
  if (fits(largest)) return largest;
  float low = std::min(smallest, largest);
  float high = largest;
  for (int step = 0; step < steps; ++step) {
    const float middle = (low + high) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}
