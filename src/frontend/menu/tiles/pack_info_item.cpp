/*
 * Builds a picture of the pack view from the steps it inherits: the thumbnail or a request for it,
 * then the progress label and the medal in Owned mode only. The marks lie at kMarksZ, so a
 * thumbnail that UpdateSprite adds later still goes beneath them.
 */
#include "frontend/menu/tiles/pack_info_item.h"

#include <algorithm>

#include "data/profile.h"
#include "engine/base/log.h"
#include "ui/layout/mox_layout.h"

namespace {

constexpr float kMedalScale = 0.46f;
constexpr engine::Vec2 kMedalInset{40, 43};  // from the upper right corner

}  // namespace

void PackInfoItem::UpdateSprite() {
  if (IsBuilt() && !HasThumbnail()) ShowThumbnail(itemScale);
}

void PackInfoItem::Build() {
  engine::log("Real init");
  if (!ShowThumbnail(itemScale)) RequestThumbnail();
  if (mode != ePreviewLineMode::Owned) return;
  RenderProgressLabel({kLabelX, getContentSize().height});
  RenderMedal();
}

void PackInfoItem::RenderMedal() {
  const auto records = Profile::GetInstance()->GetCompletedPuzzle(GetPackUid(), GetPicUid(), 0, 0);
  if (records.empty()) return;
  int mostPieces = 0;
  // The medal names the largest cut solved: records of 4 by 6 and 5 by 8 give 40.
  for (const CompletedPuzzle& record : records) mostPieces = std::max(mostPieces, record.rows * record.cols);

  MOXLayout* medal = MOXLayout::CreatePrefab("Badges", "Medal");
  medal->SetString("TEXT_PIECES", std::to_string(mostPieces));
  medal->GetLayoutItem("PIC_MEDAL")->setScale(kMedalScale);
  medal->SetSizeByLevelItem("PIC_MEDAL");
  medal->setPosition(getContentSize().width - kMedalInset.x, getContentSize().height - kMedalInset.y);
  addChild(medal, kMarksZ);
}
