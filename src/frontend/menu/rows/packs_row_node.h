#pragma once

// A row of pack covers in the main tab or the shop: the packs of one category, or a list of its owner's
// choosing. Arrows pulse at its edges while there is more to scroll to. A tap opens the pack view.

#include <string>
#include <vector>

#include "frontend/menu/menu_types.h"
#include "frontend/menu/rows/menu_row.h"

class PackFaceNode;
class RowArrow;
enum class eDownloadStatus;
enum class eDownloadType;

class PacksRowNode : public MenuRow {
 public:
  static constexpr int kAllCategories = 0;
  static constexpr float kSmallFaces = 0.75f;  // the item scale of a category's row

  // The height of a row with faces of this scale.
  static int HeightFor(float itemScale);

  // The options come before Init. A row that is given items shows those, in their order.
  void AddCustomItem(int packUid);
  void SetCustomItems(const std::vector<int>& packUids);
  // With `countItems` the header counts the custom items, otherwise the packs of the category.
  void SetCustomNameAndSorting(const std::string& name, bool sortItems, bool countItems);
  void SetItemScale(float scale) { itemScale = scale; }
  void SetMaxItems(int count) { maxItems = count; }
  // This pack's face waits unseen for MakeNewEffect.
  void SetHiddenPack(int packUid) { hiddenPack = packUid; }
  void Init(int width, int height, ePackFaceMode faceMode, int categoryUid, float delay);

  void update(float dt) override;

  int GetCategory() const { return category; }
  bool IsLeftArrowShown() const { return leftArrowShown; }
  bool IsRightArrowShown() const { return rightArrowShown; }
  std::vector<PackFaceNode*> GetFaces() const;

  void SelectPack(PackFaceNode* face);
  void DownloadComplete(eDownloadStatus status, eDownloadType type, int packUid, int picUid);
  // Reveals the hidden face of a pack, with a firework.
  void MakeNewEffect(int packUid);

 private:
  void Render() override;
  void OnTap(engine::Vec2 point) override;

  void RenderHeader();
  std::vector<int> ChoosePacks() const;
  void AddFace(PackFaceNode* face, int slot);
  float GetFaceWidth() const;
  float GetSlotX(int slot) const;
  void SetSlotCount(int count);
  void Reorder();
  void AddArrows();
  void UpdateArrows();
  PackFaceNode* FindFace(int packUid) const;

  ePackFaceMode mode = ePackFaceMode::Main;
  int category = kAllCategories;
  bool isCustom = false;
  std::vector<int> customItems;
  std::string customName;
  bool sorting = false;
  bool countCustom = true;
  float itemScale = 1;
  int maxItems = 10000;
  int hiddenPack = -1;
  PackFaceNode* firstFace = nullptr;
  float facesWidth = 0;  // from the first face's left edge to the last one's right
  RowArrow* leftArrow = nullptr;
  RowArrow* rightArrow = nullptr;
  bool leftArrowShown = false;
  bool rightArrowShown = false;
};
