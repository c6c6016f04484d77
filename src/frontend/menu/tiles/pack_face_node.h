#pragma once

// The cover of a pack in a pack row, with its name and either the player's progress or its price. The last
// face of a category in the main tab is a special one that leads to the shop.

#include "frontend/menu/menu_types.h"
#include "frontend/menu/tiles/menu_tile.h"

class MOXLayout;
class PuzzlePack;

class PackFaceNode : public MenuTile {
 public:
  // The size of a face at scale 1.
  static engine::Size GetFullSize();

  // For `delay` see BuildAfter.
  void Init(int pack, ePackFaceMode faceMode, float delay, float scale);
  void InitSpecial(eRowItemSpecial kind, float scale);

  int GetPackUid() const { return packUid; }  // -1 for a special face
  eRowItemSpecial GetSpecial() const { return special; }

  // A face that is held back is never in view: its pack has been granted and is still being downloaded.
  void SetHeldBack(bool value);
  bool IsHeldBack() const { return heldBack; }
  bool IsInView(float stripWidth, float shift) const override;

  // The cover has been downloaded.
  void UpdateSprite();

 private:
  void Build() override;
  bool ShowCover();
  void AddOverlay(MOXLayout* overlay, int z);
  void RenderNormalPrefab(const PuzzlePack& pack);
  void RenderShopPrefab(const PuzzlePack& pack);
  void RenderBadge();
  void UpdatePrice(const PuzzlePack& pack);
  void ShowFreePrice();

  eRowItemSpecial special = eRowItemSpecial::None;
  int packUid = -1;
  ePackFaceMode mode = ePackFaceMode::Main;
  engine::Node* cover = nullptr;
  MOXLayout* prefab = nullptr;
  bool heldBack = false;
};
