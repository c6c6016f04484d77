/*
 * Builds the shop from the top down, with configured rows slotted in at four fixed positions.
 * Every row goes through AddPackRow, which turns the shared step count into a delay, so rows must
 * be added in the order in which they stand. Rows made from a list of packs are filtered by
 * ForSale first, while a category's row depends on its shop count.
 */
#include "frontend/menu/tabs/menu_shop_layer.h"

#include <algorithm>

#include "data/config_loader.h"
#include "data/profile.h"
#include "frontend/menu/rows/packs_row_node.h"
#include "frontend/menu/tiles/menu_tile.h"
#include "ui/lang_manager.h"

namespace {

// Where a row of the configuration may stand. With any other position it is not shown.
constexpr int kAboveWishList = -100;
constexpr int kAboveDownloads = -50;
constexpr int kBelowDownloads = -10;
constexpr int kAboveCategories = 0;

constexpr size_t kMostDownloadedPacks = 10;
constexpr int kMostStepsARow = 3;  // a row waits for this many faces of the row above, at most

// The list is taken by value, so the filter leaves the profile's and the configuration's own lists
// as they are. The packs that remain keep their order.
std::vector<int> ForSale(std::vector<int> packUids) {
  std::erase_if(packUids, [](int uid) {
    const PuzzlePack* pack = ConfigLoader::GetInstance()->GetPuzzlePack(uid);
    return pack->uid == -1 || !pack->NeedShowInShop();
  });
  return packUids;
}

}  // namespace

MenuShopLayer::MenuShopLayer() : TabList({.rowGap = 50, .endMargin = 30, .topAllowance = 50}) {}

void MenuShopLayer::AddRows() {
  const LangManager& lang = *LangManager::GetInstance();

  AddCustomRows(kAboveWishList, 1);
  // This row is added even when it is empty, though unlisted, so that UpdateWishList has a row to
  // fill.
  wishListRow = AddChosenPacks(lang.GetWord("061"), ForSale(Profile::GetInstance()->wishList), 1);
  AddCustomRows(kAboveDownloads, 1);

  std::vector<int> popular = ForSale(ConfigLoader::GetInstance()->shopOrder);
  // Filtering comes before the cut, so packs that are not for sale use up none of the ten places.
  // The minimum keeps resize from padding a shorter list with zeros.
  popular.resize(std::min(popular.size(), kMostDownloadedPacks));
  if (!popular.empty()) AddChosenPacks(lang.GetWord("062"), popular, 1);

  AddCustomRows(kBelowDownloads, 1);
  AddCategoryRows();
}

void MenuShopLayer::AddCustomRows(int position, float itemScale) {
  for (const CustomRow& row : ConfigLoader::GetInstance()->customRows) {
    if (row.position != position) continue;
    const std::vector<int> packUids = ForSale(row.packs);
    if (!packUids.empty()) AddChosenPacks(row.GetName(), packUids, itemScale);
  }
}

void MenuShopLayer::AddCategoryRows() {
  const ConfigLoader& config = *ConfigLoader::GetInstance();
  bool first = true;
  for (int uid : config.categoryOrder) {
    const CategoryItem& category = *config.GetCategory(uid);
    if (uid == PacksRowNode::kAllCategories || category.uid < 0) continue;
    // This happens once, at the first category that passes the check above, even if that category
    // then gets no row of its own.
    if (std::exchange(first, false)) AddCustomRows(kAboveCategories, PacksRowNode::kSmallFaces);
    if (category.shopCount < 1) continue;
    AddPackRow(engine::create<PacksRowNode>(), uid, PacksRowNode::kSmallFaces, category.availableCount, true);
  }
}

PacksRowNode* MenuShopLayer::AddChosenPacks(const std::string& name, const std::vector<int>& packUids,
                                            float itemScale) {
  auto* row = engine::create<PacksRowNode>();
  row->SetCustomItems(packUids);
  row->SetCustomNameAndSorting(name, false, true);
  AddPackRow(row, PacksRowNode::kAllCategories, itemScale, static_cast<int>(packUids.size()),
             !packUids.empty());
  return row;
}

void MenuShopLayer::AddPackRow(PacksRowNode* row, int category, float itemScale, int faces, bool inList) {
  row->SetItemScale(itemScale);
  row->Init(GetRowWidth(), PacksRowNode::HeightFor(itemScale), ePackFaceMode::Shop, category,
            kBuildStep * static_cast<float>(buildSteps + 1));
  AddRow(row, inList);
  // A first row of 10 faces starts at step 1 and adds 1 + 3, so the next one starts at step 5. An
  // empty row still adds 1.
  buildSteps += 1 + std::min(faces, kMostStepsARow);
}

void MenuShopLayer::UpdateWishList() {
  wishListRow->SetCustomItems(ForSale(Profile::GetInstance()->wishList));
  wishListRow->RealInit();
  // Relist goes by the row's tile count, so it follows the new items, and it precedes Reorder,
  // which places only listed rows.
  Relist(wishListRow);
  Reorder(false);
}
