/*
 * Holds the steps from which the picture tiles put themselves together in their own Build. Init
 * and SetProgress only store values and schedule the build; ShowThumbnail, RequestThumbnail and
 * RenderProgressLabel then use them.
 */
#include "frontend/menu/tiles/picture_tile.h"

#include "data/config_loader.h"
#include "data/profile_records.h"
#include "engine/scene/sprite.h"
#include "frontend/menu/tiles/progress_label.h"
#include "frontend/menu/tiles/thumbnail_frame.h"
#include "online/download_manager.h"

using engine::Ease;
namespace act = engine::act;

namespace {

constexpr float kFadeTime = 0.2f;

}  // namespace

void PictureTile::Init(int pack, int pic, engine::Size previewSize, int targetHeight,
                       ePreviewLineMode tileMode, float delay) {
  packUid = pack;
  picUid = pic;
  picWidth = previewSize.width;
  picHeight = previewSize.height;
  mode = tileMode;
  // A preview of 200 by 150 with a target height of 300 gives a scale of 2 and a tile of 400 by
  // 300. The preview's height must not be 0.
  itemScale = static_cast<float>(targetHeight) / picHeight;
  setContentSize({picWidth * itemScale, picHeight * itemScale});
  setAnchor({0, 0.5f});
  BuildAfter(delay);
}

void PictureTile::SetProgress(const PuzzleProgress& saved, float scale) {
  if (saved.pack < 0) return;
  progress = saved.progress;
  pieces = saved.rows * saved.cols;
  labelScale = scale;
}

void PictureTile::setOpacity(uint8_t value) {
  MenuTile::setOpacity(value);
  // The thumbnail may still be missing. Once it is there the frame is too, as ShowThumbnail sets
  // both before it calls this.
  if (!thumb) return;
  thumb->setOpacity(value);
  frame->setOpacity(value);
}

float PictureTile::GetLead() const { return MenuTile::GetLead() * itemScale; }

bool PictureTile::ShowThumbnail(float scale) {
  thumb = ConfigLoader::GetInstance()->GetPuzzlePack(packUid)->GetPuzzleThumbSprite(picUid);
  if (!thumb) return false;

  RemoveSpinner();
  thumb->setScale(scale);
  AddCentered(thumb);
  frame = ThumbnailFrame::AddTo(thumb);
  // The fade runs on the tile rather than the thumbnail, so that the frame, which setOpacity also
  // reaches, appears along with it.
  setOpacity(0);
  runAction(act::fadeIn(kFadeTime, Ease::SineOut));
  return true;
}

void PictureTile::RequestThumbnail() {
  ShowSpinner();
  const PuzzlePack* pack = ConfigLoader::GetInstance()->GetPuzzlePack(packUid);
  DownloadManager::GetInstance()->StartDownload(eDownloadType::Thumbnail, pack->GetThumbAddress(picUid),
                                                pack->GetLocalThumbPath(picUid), packUid, picUid);
}

void PictureTile::RenderProgressLabel(engine::Vec2 position) {
  if (progress <= 0) return;
  auto* label = engine::create<ProgressLabel>();
  label->SetProgress(progress, pieces);
  label->setScale(labelScale);
  label->setPosition(position);
  addChild(label, kMarksZ);
}
