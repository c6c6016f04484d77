#pragma once

// Tiles that scroll sideways together, in a row or in the pack view. Only the tiles in view are drawn, and
// each is built when it first comes into view.

#include <vector>

#include "frontend/menu/kinetic_scroller.h"

class MenuTile;

class TileStrip : public KineticScroller {
 public:
  // The tiles become children of `owner`, whose content box is the view.
  explicit TileStrip(engine::Node& owner);
  TileStrip(const TileStrip&) = delete;

  void Add(MenuTile* tile);
  // Before the tile at `index`.
  void Insert(MenuTile* tile, size_t index);
  void Remove(MenuTile* tile);
  void RemoveAll();

  // The tiles as what they are; a strip holds tiles of one class.
  template <typename Tile>
  std::vector<Tile*> GetTiles() const {
    std::vector<Tile*> typed;
    for (MenuTile* tile : tiles) typed.push_back(static_cast<Tile*>(tile));
    return typed;
  }
  int GetCount() const { return static_cast<int>(tiles.size()); }
  // The first visible tile under a point of the world, or null.
  MenuTile* TileAt(engine::Vec2 point) const;

  // The first tile rests between `start`, at the strip's beginning, and `end`; an `end` above 0 means that
  // everything fits.
  void SetRange(float start, float end);

  // Shows and builds the tiles in view, and hides the rest.
  void ShowTilesInView();
  // Shows and builds the tiles that a slide by `shift` will bring into view, and hides none.
  void UpdateVisibility(float shift);
  void HideTiles();
  // For a strip that comes into sight: builds the tiles in view one after another, so that no frame has to
  // load them all.
  void CatchUp();

 private:
  engine::Node& owner;
  std::vector<MenuTile*> tiles;
};
