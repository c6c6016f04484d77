#pragma once

// A picture in a picture row, or the tile that adds a photo. A picture has a delete icon, which lays a
// question with two buttons over it.

#include "frontend/menu/tiles/picture_tile.h"

class MOXLayout;

class PreviewLineItem : public PictureTile {
 public:
  // A square tile for a row whose pictures are `size` high.
  void SpecialInit(ePreviewLineSpecial kind, int size);
  ePreviewLineSpecial GetSpecial() const { return special; }

  // Null until the tile is built, and for a tile that cannot be deleted.
  const engine::Node* GetDeleteIcon() const { return deleteIcon; }
  void ShowDeleteSplash();
  // Null unless it is open. The row hands it the touches.
  MOXLayout* GetDeleteSplash() const { return deleteSplash; }
  bool IsDeleteAccepted() const { return deleteAccepted; }

 private:
  void Build() override;
  void BuildAddPhoto();
  bool DropLostPuzzle();
  void MakeDeleteIcon();
  float GetThumbScale() const;
  engine::Vec2 GetThumbCorner() const;
  void DeleteAccept();
  void DeleteCancel();

  ePreviewLineSpecial special = ePreviewLineSpecial::None;
  engine::Node* deleteIcon = nullptr;
  MOXLayout* deleteSplash = nullptr;
  bool deleteAccepted = false;
};
