#pragma once

// A row of single pictures: the unfinished puzzles, the player's photos, or the daily puzzles of a month.
// A tap opens the preview dialog, and a tile's delete icon removes what the tile stands for.

#include <string>
#include <vector>

#include "frontend/menu/menu_types.h"
#include "frontend/menu/rows/menu_row.h"

class PreviewLineItem;

class PreviewLineNode : public MenuRow {
 public:
  static constexpr int kHeight = 326;

  // Comes before Init. `rowMonth` counts from 0 and `rowYear` from 1900.
  void SetDailyParams(const std::string& rowTitle, int rowMonth, int rowYear);
  void Init(int width, int height, int pack, ePreviewLineMode rowMode, float delay);

  std::vector<PreviewLineItem*> GetItems() const;

  bool OnTouchBegan(const engine::Touch& touch) override;
  void SelectItem(PreviewLineItem* item);
  // Deletes what the tile stands for, and the tile.
  void CloseIconAccepted(PreviewLineItem* item);
  // Removes the tile alone, and closes the gap.
  void DeleteItem(PreviewLineItem* item);
  // Builds the row again where it is, with the tiles in view at once, so that none goes missing meanwhile.
  void Rebuild();

 private:
  void Render() override;
  void OnTap(engine::Vec2 point) override;
  void OnTapMissed() override;

  void RenderContinue();
  void RenderPhotos();
  void RenderDaily();
  PreviewLineItem* AddPicture(int pack, int pic);
  void AddOwnPicture(int pic);
  void Place(PreviewLineItem* item);
  int GetPictureHeight() const;
  std::string GetCountText() const;
  void UpdateRange();
  void Reorder(float offset);
  void UnpauseUpdate();

  int packUid = 0;
  ePreviewLineMode mode = ePreviewLineMode::Continue;
  std::string title;
  int month = -1;
  int year = -1;
  int nextX = 0;  // where a further tile would go, with the row at its start
  bool rebuilding = false;
};
