#include "engine/render/shelf_packer.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kShelfStep = 16;  // pixels; shelves come in these steps, so that near heights share one

}  // namespace

std::optional<PixelRect> ShelfPacker::take(int width, int height) {
  const int wanted = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
  for (Shelf& shelf : shelves) {
    const bool snug = shelf.height <= wanted + wanted / 4 || shelf.taken.empty();
    if (shelf.height < height || !snug) continue;
    if (const auto rect = takeFrom(shelf, width, height)) return rect;
  }

  const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
  if (top + wanted <= side && width <= side) {
    shelves.push_back({top, wanted});
    return takeFrom(shelves.back(), width, height);
  }

  // Once no shelf can be added, a taller shelf with room wastes a few rows, and a new page a whole page.
  for (Shelf& shelf : shelves) {
    if (shelf.height < height) continue;
    if (const auto rect = takeFrom(shelf, width, height)) return rect;
  }
  return std::nullopt;
}

std::optional<PixelRect> ShelfPacker::takeFrom(Shelf& shelf, int width, int height) const {
  int x = 0;
  auto next = shelf.taken.begin();
  for (; next != shelf.taken.end() && next->x - x < width; ++next) x = next->x + next->width;
  if (x + width > side) return std::nullopt;
  return *shelf.taken.insert(next, {x, shelf.y, width, height});
}

void ShelfPacker::giveBack(const PixelRect& rect) {
  Shelf& shelf = *std::ranges::find(shelves, rect.y, &Shelf::y);
  std::erase_if(shelf.taken, [&](const PixelRect& other) { return other.x == rect.x; });
  while (!shelves.empty() && shelves.back().taken.empty()) shelves.pop_back();
}

}  // namespace engine
