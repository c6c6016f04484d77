#pragma once

// The main tab: the player's unfinished puzzles, the packs last opened or bought, and a row of the player's
// packs for each category.

#include "frontend/menu/tabs/tab_list.h"

class PacksRowNode;
class PreviewLineNode;

class MenuMainLayer : public TabList {
 public:
  // For SlideToRow, beside the uids of the categories.
  static constexpr int kNewPacksRow = -9;
  static constexpr int kContinueRow = -10;

  // `hiddenPack` has just been granted, and waits unseen among the new packs for MakeNewEffect.
  explicit MenuMainLayer(int hiddenPack = -1);

  void MakeNewEffect(int packUid);
  // Closes the gap once the last unfinished puzzle has gone.
  void UpdateProgressRow();
  // Takes a puzzle that no longer exists out of the unfinished ones.
  void RemoveFromProgressRow(int packUid, int picUid);
  // Shows the first tutorial as soon as there is something to point at.
  void CheckForTutorial();

 private:
  void AddRows() override;
  MenuRow* FindRow(int rowId) const override;

  int hiddenPack;
  PreviewLineNode* continueRow = nullptr;
  PacksRowNode* newPacksRow = nullptr;
};
