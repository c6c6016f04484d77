#pragma once

// One picture of a pack as a framed thumbnail, with the progress of its unfinished puzzle. The pack view and
// the picture rows each add their own marks to it.

#include "frontend/menu/menu_types.h"
#include "frontend/menu/tiles/menu_tile.h"

namespace engine {
class Sprite;
}
struct PuzzleProgress;

class PictureTile : public MenuTile {
 public:
  // The tile is `targetHeight` high, and its position is the middle of its left edge. For `delay` see
  // BuildAfter.
  void Init(int pack, int pic, engine::Size previewSize, int targetHeight, ePreviewLineMode tileMode,
            float delay);
  // To be called before the tile is built. The record of no puzzle, whose pack is -1, is passed over.
  void SetProgress(const PuzzleProgress& saved, float scale);

  int GetPackUid() const { return packUid; }
  int GetPicUid() const { return picUid; }
  bool HasThumbnail() const { return thumb != nullptr; }

  // Reaches the thumbnail and its frame.
  void setOpacity(uint8_t value) override;

 protected:
  static constexpr int kMarksZ = 2;
  static constexpr float kLabelX = 50;

  float GetLead() const override;

  // False when the thumbnail is not on the device.
  bool ShowThumbnail(float scale);
  // Shows a spinner and queues the download.
  void RequestThumbnail();
  void RenderProgressLabel(engine::Vec2 position);

  ePreviewLineMode mode = ePreviewLineMode::Owned;
  float picWidth = 0;  // of the preview, in its pixels
  float picHeight = 0;
  float itemScale = 1;  // from the preview's size to the tile's

 private:
  int packUid = -1;
  int picUid = -1;
  float progress = 0;
  int pieces = 0;
  float labelScale = 1;
  engine::Sprite* thumb = nullptr;
  engine::Node* frame = nullptr;
};
