/*
 * Stacks the unfinished puzzles, the new packs and then a row for each category with an available
 * pack, and delays each row by a running count of steps. The first two rows are created even when
 * they have nothing to show, because the later calls use them without a null check; those calls
 * therefore need AddRows to have run. The tutorial check repeats itself until the tab is in front
 * and its rows are built.
 */
#include "frontend/menu/tabs/menu_main_layer.h"

#include <algorithm>

#include "data/config_loader.h"
#include "data/profile.h"
#include "frontend/menu/rows/packs_row_node.h"
#include "frontend/menu/rows/preview_line_node.h"
#include "frontend/menu/tiles/preview_line_item.h"
#include "frontend/scene/main_scene.h"
#include "level/tutorial_layer.h"
#include "ui/lang_manager.h"

namespace {

constexpr int kMostNewPacks = 10;
constexpr int kMostStepsARow = 4;  // a row waits for this many tiles of the row above, at most
constexpr float kTutorialRetry = 0.5f;

}  // namespace

MenuMainLayer::MenuMainLayer(int hiddenPack)
    : TabList({.rowGap = 30, .endMargin = 10}), hiddenPack(hiddenPack) {}

void MenuMainLayer::AddRows() {
  const ConfigLoader& config = *ConfigLoader::GetInstance();

  continueRow = engine::create<PreviewLineNode>();
  continueRow->Init(GetRowWidth(), PreviewLineNode::kHeight, 0, ePreviewLineMode::Continue, 0);
  AddRow(continueRow, continueRow->GetTileCount() > 0);
  // Three tiles give min(3 + 2, 4) = 4 steps, and an empty row still counts 2.
  int steps = std::min(continueRow->GetTileCount() + 2, kMostStepsARow);

  const int newPacks = config.GetCategory(PacksRowNode::kAllCategories)->availableCount;
  newPacksRow = engine::create<PacksRowNode>();
  newPacksRow->SetHiddenPack(hiddenPack);
  newPacksRow->SetMaxItems(kMostNewPacks);
  newPacksRow->SetCustomNameAndSorting(LangManager::GetInstance()->GetWord("012"), true, false);
  newPacksRow->Init(GetRowWidth(), PacksRowNode::HeightFor(1), ePackFaceMode::Main,
                    PacksRowNode::kAllCategories, kBuildStep * static_cast<float>(steps));
  AddRow(newPacksRow, newPacks >= 1);
  steps += std::min(newPacks, kMostStepsARow);

  for (int category : config.categoryOrder) {
    const int available = config.GetCategory(category)->availableCount;
    // The row of new packs above already stands for the category of all packs.
    if (category == PacksRowNode::kAllCategories || available < 1) continue;
    auto* row = engine::create<PacksRowNode>();
    row->SetItemScale(PacksRowNode::kSmallFaces);
    row->Init(GetRowWidth(), PacksRowNode::HeightFor(PacksRowNode::kSmallFaces), ePackFaceMode::Main,
              category, kBuildStep * static_cast<float>(steps + 1));
    AddRow(row, true);
    // A category with 2 packs adds 3 steps and one with 20 adds 5. The extra 1 is the step that
    // the row itself waited.
    steps += 1 + std::min(available, kMostStepsARow);
  }

  if (Profile::GetInstance()->t1 == 0) CheckForTutorial();
}

MenuRow* MenuMainLayer::FindRow(int rowId) const {
  // The base class searches pack rows by category, so it cannot find the continue row, which is of
  // another type.
  if (MenuRow* row = TabList::FindRow(rowId)) return row;
  if (rowId == kNewPacksRow) return newPacksRow;
  return rowId == kContinueRow ? continueRow : nullptr;
}

void MenuMainLayer::MakeNewEffect(int packUid) { newPacksRow->MakeNewEffect(packUid); }

void MenuMainLayer::UpdateProgressRow() {
  // While a tile is left, the row keeps its place and nothing has to move.
  if (continueRow->GetTileCount() > 0) return;
  Relist(continueRow);
  Reorder(false);
}

void MenuMainLayer::RemoveFromProgressRow(int packUid, int picUid) {
  for (PreviewLineItem* item : continueRow->GetItems()) {
    if (item->GetPackUid() != packUid || item->GetPicUid() != picUid) continue;
    continueRow->DeleteItem(item);
    // The loop runs over the vector that GetItems returned by value, and ends with the first
    // match.
    return UpdateProgressRow();
  }
}

void MenuMainLayer::CheckForTutorial() {
  // The hint is given only once, so it waits while another tab or screen is in front.
  const bool inFront = IsEnabled() && isVisible();
  const bool waiting = std::ranges::any_of(
      GetListedRows(), [](const MenuRow* row) { return row->isVisible() && !row->IsBuilt(); });
  if (!inFront || waiting) return runAfter(kTutorialRetry, [this] { CheckForTutorial(); });

  MainScene::instance->ShowTutorialLayer(TutorialLayer::kPickPack);
  // AddRows starts the check only while this is 0, so the tutorial does not come back with the
  // next menu.
  Profile::GetInstance()->t1 = 1;
}
