/*
 * Wraps the progress prefab in a node that stays hidden until SetProgress gets a value above 0.
 */
#include "frontend/menu/tiles/progress_label.h"

#include "engine/base/log.h"
#include "ui/layout/mox_layout.h"

bool ProgressLabel::init() {
  layout = MOXLayout::CreatePrefab("ShopPrefabs", "ProgressItem");
  layout->SetSizeByLevelItem("GROUP_PROGRESS");
  addChild(layout);
  setVisible(false);
  return true;
}

void ProgressLabel::SetProgress(float progress, int pieces) {
  setVisible(progress > 0);
  // Rounded to whole percents: 0.456 reads "46%", and 0.996 already "100%".
  layout->SetString("TEXT_PROGRESS", engine::format("%.0f%%", progress * 100));
  layout->SetString("TEXT_PIECES", std::to_string(pieces));
}
