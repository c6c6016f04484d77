#pragma once

// The shop tab: the packs that the player does not own yet. The wish list, the most downloaded packs and the
// categories each have a row, and the configuration may put rows of its own between them.

#include <string>
#include <vector>

#include "frontend/menu/tabs/tab_list.h"

class PacksRowNode;

class MenuShopLayer : public TabList {
 public:
  MenuShopLayer();

  // The wish list has changed while the shop is open.
  void UpdateWishList();

 private:
  void AddRows() override;
  void AddCustomRows(int position, float itemScale);
  void AddCategoryRows();
  PacksRowNode* AddChosenPacks(const std::string& name, const std::vector<int>& packUids, float itemScale);
  void AddPackRow(PacksRowNode* row, int category, float itemScale, int faces, bool inList);

  PacksRowNode* wishListRow = nullptr;
  int buildSteps = 0;  // those that the rows so far take to appear
};
