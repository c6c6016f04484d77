/*
 * Builds a tile of a picture row, either a picture with its delete icon and progress or the tile
 * that adds a photo. The question about deleting goes through three states that the row can read:
 * closed, open with a splash, and accepted. Accepting only raises a flag here, and cancelling
 * brings the icon back.
 */
#include "frontend/menu/tiles/preview_line_item.h"

#include "data/config_loader.h"
#include "engine/base/log.h"
#include "frontend/app/sound_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_shared_settings.h"

using engine::Ease;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr float kIconScale = 0.5f;
constexpr float kAddPhotoShare = 0.9f;  // of the pictures' height
constexpr float kLowResLabelX = 65;
constexpr int kDeleteIconZ = 5;
constexpr int kSplashZ = 50;
constexpr float kSplashBox = 10;
constexpr uint8_t kSplashOpacity = 200;

}  // namespace

// RealInit builds the tile at once, so the kind and the size come first. For a row 200 high the
// side is 180.
void PreviewLineItem::SpecialInit(ePreviewLineSpecial kind, int size) {
  special = kind;
  const float side = kAddPhotoShare * static_cast<float>(size);
  picWidth = side;
  picHeight = side;
  setContentSize({picWidth, picHeight});
  setAnchor({0, 0.5f});
  RealInit();
}

void PreviewLineItem::Build() {
  if (special == ePreviewLineSpecial::AddPhoto) return BuildAddPhoto();

  if (!ShowThumbnail(GetThumbScale())) {
    // A tile whose puzzle has just been deleted stays empty, with no request, delete icon or
    // label.
    if (DropLostPuzzle()) return;
    RequestThumbnail();
  }
  MakeDeleteIcon();
  RenderProgressLabel({MOXSharedSettings::hiRes ? kLabelX : kLowResLabelX, GetThumbCorner().y});
}

void PreviewLineItem::BuildAddPhoto() {
  Sprite* picture = Sprite::fromFile("gfx/ui/icons/mypuzzle.png");
  const float height = picture->getContentSize().height;
  // Dividing by the share gives back the row's full height. In a row of 200, an icon 500 high
  // would take 250 at half scale, so it is scaled to 180 / 500 = 0.36; one 300 high takes 150 and
  // keeps the half.
  const bool tooHigh = height * kIconScale > picHeight / kAddPhotoShare;
  picture->setScale(tooHigh ? picHeight / height : kIconScale);
  picture->setOpacity(0);
  picture->runAction(act::fadeIn(0.1f, Ease::SineOut));
  AddCentered(picture);
}

// No server has the thumbnail of a photo or of a past daily puzzle, so without it the puzzle is of no use.
bool PreviewLineItem::DropLostPuzzle() {
  if (mode == ePreviewLineMode::Custom) {
    engine::log("Custom puzzle error");
    ConfigLoader::GetInstance()->DeleteCustomPuzzle(GetPicUid());
    return true;
  }
  if (mode == ePreviewLineMode::Daily) {
    engine::log("Daily puzzle error");
    ConfigLoader::GetInstance()->DeleteDailyPuzzle(GetPicUid());
    return true;
  }
  return false;
}

// A low-resolution thumbnail is not enlarged, so it stands a little inside its tile.
float PreviewLineItem::GetThumbScale() const { return MOXSharedSettings::hiRes ? itemScale : 1; }

// The delete icon and the height of the progress label go by this point. In low resolution it
// moves inwards as itemScale grows: at 1.2, a tile of 300 by 200 gives (270, 180).
Vec2 PreviewLineItem::GetThumbCorner() const {
  const Size size = getContentSize();
  const Vec2 corner(size.width, size.height);
  return MOXSharedSettings::hiRes ? corner : corner - corner * ((itemScale - 1) / 2);
}

void PreviewLineItem::MakeDeleteIcon() {
  deleteIcon = Sprite::fromFile("gfx/ui/icons/Delete.png");
  deleteIcon->setScale(kIconScale);
  // An anchor beyond 1 lies outside the icon, which leaves a gap of a tenth of the icon's size
  // between it and the corner.
  deleteIcon->setAnchor({1.1f, 1.1f});
  deleteIcon->setPosition(GetThumbCorner());
  addChild(deleteIcon, kDeleteIconZ);
}

// Needs a tile that has its delete icon, since the icon is hidden at the end.
void PreviewLineItem::ShowDeleteSplash() {
  deleteSplash = MOXLayout::CreatePrefab("ShopPrefabs", "DeleteSplash");
  deleteSplash->setContentSize({kSplashBox, kSplashBox});
  engine::Node* group = deleteSplash->GetLayoutItem("GROUP_DELETESPLASH");
  group->setContentSize({kSplashBox, kSplashBox});
  group->setPosition(-kSplashBox, -kSplashBox);
  // In the thumbnail's place and scale, but the tile's child: the thumbnail may not have arrived.
  deleteSplash->setScale(GetThumbScale());
  AddCentered(deleteSplash, kSplashZ);

  const float buttonScale = MOXSharedSettings::hiRes ? 3 : 2;
  deleteSplash->SetButtonCallback("BUTTON_OK", this, &PreviewLineItem::DeleteAccept)->setScale(buttonScale);
  deleteSplash->SetButtonCallback("BUTTON_NO", this, &PreviewLineItem::DeleteCancel)->setScale(buttonScale);

  // The group is at half scale.
  engine::Node* shade = deleteSplash->GetLayoutItem("PIC_BG");
  const Size shadeSize = shade->getContentSize();
  // Doubling makes up for the group's half scale. With a preview 200 wide and a shade of 50, the
  // factor is 8, and the shade covers 50 * 8 / 2 = 200 before the splash's own scale applies.
  shade->setScale(2 * picWidth / shadeSize.width, 2 * picHeight / shadeSize.height);
  shade->setOpacity(0);
  shade->runAction(act::fadeTo(0.2f, kSplashOpacity, Ease::SineOut));

  deleteIcon->setVisible(false);
}

// The puzzle and the tile are left alone, so the tile outlives the callback of its own button.
// IsDeleteAccepted reports the answer.
void PreviewLineItem::DeleteAccept() {
  SoundManager::PlaySound(sndButtonClick);
  deleteAccepted = true;
}

void PreviewLineItem::DeleteCancel() {
  SoundManager::PlaySound(sndButtonClick);
  // The pointer is cleared before the node goes, so GetDeleteSplash never returns a splash that
  // was cancelled.
  std::exchange(deleteSplash, nullptr)->removeFromParent();
  deleteIcon->setVisible(true);
}
