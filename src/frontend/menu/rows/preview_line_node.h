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
  // Brings the photo row up to date with the player's photos where it stands. The tiles that it has stay as
  // they are, so that none blinks: the tiles after a new photo's slide over, and its tile comes in there.
  void UpdatePhotos();

 private:
  void Render() override;
  void OnTap(engine::Vec2 point) override;
  void OnTapMissed() override;

  void RenderContinue();
  void RenderPhotos();
  void RenderDaily();
  PreviewLineItem* AddPicture(int pack, int pic);
  // Null for a picture that is not configured.
  PreviewLineItem* MakePicture(int pack, int pic, float delay) const;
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
};
