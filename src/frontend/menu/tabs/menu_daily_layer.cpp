/*
 * Walks back from the current local month and creates one row for each month, listing only those
 * with tiles. Each row gets a delay that grows with the tiles above it. When a row changes later,
 * LineInited lists or hides it, closes the gaps and decides again whether the note about an empty
 * tab is due.
 */
#include "frontend/menu/tabs/menu_daily_layer.h"

#include <algorithm>
#include <ctime>

#include "data/puzzle_pack.h"
#include "engine/base/calendar.h"
#include "engine/base/log.h"
#include "frontend/menu/rows/preview_line_node.h"
#include "frontend/menu/tiles/menu_tile.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"

namespace {

constexpr int kMonthsShown = 6;
constexpr int kDecember = 11;
constexpr int kJanuaryRow = 65;  // of the language table
constexpr int kYearBase = 1900;
constexpr int kMostStepsARow = 3;  // a row waits for this many pictures of the row above, at most

}  // namespace

MenuDailyLayer::MenuDailyLayer() : TabList({.rowGap = 40, .endMargin = 10}) {}

std::string MenuDailyLayer::GetMonthName(int month, int year) {
  const std::string name = LangManager::GetInstance()->GetWord(LangManager::RowKey(kJanuaryRow + month));
  return engine::format("%s %d", name.c_str(), kYearBase + year);
}

void MenuDailyLayer::AddRows() {
  const auto now = static_cast<std::time_t>(engine::now());
  std::tm date{};
  localtime_r(&now, &date);

  int steps = 0;
  for (int i = 0; i < kMonthsShown; ++i) {
    auto* row = engine::create<PreviewLineNode>();
    row->SetDailyParams(GetMonthName(date.tm_mon, date.tm_year), date.tm_mon, date.tm_year);
    row->Init(GetRowWidth(), PreviewLineNode::kHeight, DAILY_PACK_UID, ePreviewLineMode::Daily,
              kBuildStep * static_cast<float>(steps));
    AddRow(row, row->GetTileCount() > 0);
    // Rows of 5, 2 and 30 pictures bring the count to 3, 5 and 8.
    steps += std::min(row->GetTileCount(), kMostStepsARow);
    // Month 0 of year 125 is followed by month 11 of year 124.
    if (--date.tm_mon < 0) {
      date.tm_mon = kDecember;
      --date.tm_year;
    }
  }

  emptyNote = MOXLayout::CreatePrefab("ShopPrefabs", "NoDailyPuzzles");
  emptyNote->setPosition(getContentSize().center());
  addChild(emptyNote);
  UpdateEmptyNote();
}

void MenuDailyLayer::LineInited(PreviewLineNode* row, bool immediate) {
  if (!Relist(row)) return;
  Reorder(immediate);
  UpdateEmptyNote();
}

void MenuDailyLayer::UpdateEmptyNote() {
  // A row that is not built yet keeps the note hidden, even while the row is unlisted.
  emptyNote->setVisible(std::ranges::all_of(
      GetContent(), [](const ContentItem& item) { return item.node->IsBuilt() && !item.inList; }));
}
