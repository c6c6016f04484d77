#pragma once

// A picture in the pack view. In a pack of the player's it wears a medal once it has been solved.

#include "frontend/menu/tiles/picture_tile.h"

class PackInfoItem : public PictureTile {
 public:
  // The thumbnail has been downloaded.
  void UpdateSprite();

 private:
  void Build() override;
  void RenderMedal();
};
