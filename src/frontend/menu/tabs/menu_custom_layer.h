#pragma once

// The photo tab: one row, with the tile that adds a photo and the puzzles made from the player's photos.

#include "frontend/menu/tabs/tab_list.h"

class MenuCustomLayer : public TabList {
 public:
  MenuCustomLayer();

  // A new photo has arrived.
  void Reinit();

 private:
  void AddRows() override;
};
