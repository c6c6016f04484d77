/*
 * Keeps an ordered list of tiles beside the scene graph and decides which of them are visible and
 * built. The scroller calls ShowTilesInView, which hides all tiles and then shows those in view,
 * while UpdateVisibility alone only adds to what is shown.
 */
#include "frontend/menu/tiles/tile_strip.h"

#include <algorithm>
#include <cstddef>

#include "frontend/menu/tiles/menu_tile.h"

namespace {

constexpr float kCatchUpStep = 0.02f;  // seconds, a little over a frame

}  // namespace

TileStrip::TileStrip(engine::Node& owner)
    : KineticScroller(Axis::Horizontal, [this] { ShowTilesInView(); }), owner(owner) {}

void TileStrip::Add(MenuTile* tile) { Insert(tile, tiles.size()); }

void TileStrip::Insert(MenuTile* tile, size_t index) {
  // This settles only whether the tile shows; the strip builds it in a later pass.
  tile->setVisible(tile->IsInView(owner.getContentSize().width, 0));
  owner.addChild(tile);
  tiles.insert(tiles.begin() + static_cast<std::ptrdiff_t>(index), tile);
  AddItem(tile);
}

// The scroller and the list let go of the tile first, since leaving its parent may destroy it.
void TileStrip::Remove(MenuTile* tile) {
  RemoveItem(tile);
  std::erase(tiles, tile);
  tile->removeFromParent();
}

void TileStrip::RemoveAll() {
  Clear();
  for (MenuTile* tile : std::exchange(tiles, {})) tile->removeFromParent();
}

MenuTile* TileStrip::TileAt(engine::Vec2 point) const {
  const auto found = std::ranges::find_if(
      tiles, [&](const MenuTile* tile) { return tile->isVisible() && tile->contains(point); });
  return found == tiles.end() ? nullptr : *found;
}

// A start of 0 and an end of -300 give bounds from -300 to 0. An end of 50 gives 0 and 0, so the
// tiles cannot move.
void TileStrip::SetRange(float start, float end) { SetBounds(end > 0 ? start : end, start); }

void TileStrip::ShowTilesInView() {
  HideTiles();
  UpdateVisibility(0);
}

void TileStrip::UpdateVisibility(float shift) {
  for (MenuTile* tile : tiles) {
    if (!tile->IsInView(owner.getContentSize().width, shift)) continue;
    tile->setVisible(true);
    tile->RealInit();
  }
}

void TileStrip::HideTiles() {
  for (MenuTile* tile : tiles) tile->setVisible(false);
}

void TileStrip::CatchUp() {
  float delay = 0;
  for (MenuTile* tile : tiles) {
    tile->setVisible(tile->IsInView(owner.getContentSize().width, 0));
    // Only unbuilt tiles in view use up a step: three of them wait 0.02, 0.04 and 0.06 seconds.
    if (tile->isVisible() && !tile->IsBuilt()) tile->BuildAfter(delay += kCatchUpStep);
  }
}
