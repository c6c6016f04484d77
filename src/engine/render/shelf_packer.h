#pragma once

// Finds room for rectangles on a square page, on shelves of similar height, and takes the room back.

#include <optional>
#include <vector>

namespace engine {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class ShelfPacker {
 public:
  explicit ShelfPacker(int side) : side(side) {}

  std::optional<PixelRect> take(int width, int height);
  void giveBack(const PixelRect& rect);

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    std::vector<PixelRect> taken{};  // from left to right
  };

  std::optional<PixelRect> takeFrom(Shelf& shelf, int width, int height) const;

  int side;
  std::vector<Shelf> shelves;  // from the top down
};

}  // namespace engine
