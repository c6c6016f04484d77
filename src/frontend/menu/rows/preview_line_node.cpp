/*
 * Shows saved games, the player's photos or one month's daily puzzles, depending on the mode, and
 * lets a tap open, add or delete a picture. Render lays the tiles from left to right, and nextX,
 * where the next one would start, also gives the scroll range. Deleting takes two taps: one on the
 * icon puts a question over the tile, and an accepted answer goes to CloseIconAccepted, which
 * removes the tile and then its records. DeleteItem and UpdatePhotos both end in Reorder, which
 * slides the tiles into place while the strip's own updates are paused.
 */
#include "frontend/menu/rows/preview_line_node.h"

#include <algorithm>
#include <ctime>

#include "data/config_loader.h"
#include "data/profile.h"
#include "frontend/app/platform_wrapper.h"
#include "frontend/app/sound_manager.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/tabs/menu_daily_layer.h"
#include "frontend/menu/tabs/menu_main_layer.h"
#include "frontend/menu/tiles/preview_line_item.h"
#include "frontend/scene/main_scene.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_helpers.h"

using engine::Ease;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr int kHeaderRoom = 50;
constexpr float kHeaderDrop = 20;
constexpr float kContinueHeaderDrop = 14;
constexpr int kMargin = 15;
constexpr int kGap = 30;
constexpr float kTileY = 133;
constexpr float kContinueLabelScale = 0.9f;
constexpr float kOwnLabelScale = 0.7f;
constexpr float kSlideTime = 0.1f;

std::string Word(const char* row) { return LangManager::GetInstance()->GetWord(row); }

// Gives the left edge of the next tile, cut to a whole number: after a tile 200 wide at 15 it is
// 15 + 30 + 200 = 245.
int SlotAfter(int x, const engine::Node* tile) {
  return static_cast<int>(static_cast<float>(x + kGap) + tile->getContentSize().width);
}

bool FallsIn(int64_t timestamp, int month, int year) {
  const auto time = static_cast<std::time_t>(timestamp);
  std::tm date{};
  // The date is taken in the device's time zone. Months count from 0 and years from 1900, so
  // SetDailyParams must be given 0 and 124 for January 2024. A timestamp that can't be converted
  // belongs to no month.
  return localtime_r(&time, &date) && date.tm_mon == month && date.tm_year == year;
}

}  // namespace

// Must come before Init, which with a delay of 0 builds the row at once and reads these values.
void PreviewLineNode::SetDailyParams(const std::string& rowTitle, int rowMonth, int rowYear) {
  title = rowTitle;
  month = rowMonth;
  year = rowYear;
}

void PreviewLineNode::Init(int width, int height, int pack, ePreviewLineMode rowMode, float delay) {
  packUid = pack;
  mode = rowMode;
  InitRow(width, height, delay);
}

std::vector<PreviewLineItem*> PreviewLineNode::GetItems() const { return strip.GetTiles<PreviewLineItem>(); }

void PreviewLineNode::Render() {
  nextX = kMargin;
  if (mode == ePreviewLineMode::Continue) RenderContinue();
  if (mode == ePreviewLineMode::Custom) RenderPhotos();
  if (mode == ePreviewLineMode::Daily) RenderDaily();
  UpdateRange();
}

void PreviewLineNode::RenderContinue() {
  AddHeader(HeaderSize::Large, kContinueHeaderDrop, Word("002"), "");
  // This is a copy, so sorting the newest games to the front leaves the profile's own order alone.
  std::vector<PuzzleProgress> unfinished = Profile::GetInstance()->progresses;
  std::ranges::stable_sort(unfinished, std::greater{}, &PuzzleProgress::ts);
  for (const PuzzleProgress& saved : unfinished) {
    if (PreviewLineItem* item = AddPicture(saved.pack, saved.pic))
      item->SetProgress(saved, kContinueLabelScale);
  }
}

void PreviewLineNode::RenderPhotos() {
  // The add-photo tile must stay first: GetCountText leaves it out of the count, and UpdatePhotos
  // takes the front tile for it.
  auto* addPhoto = engine::create<PreviewLineItem>();
  addPhoto->SpecialInit(ePreviewLineSpecial::AddPhoto, GetPictureHeight());
  Place(addPhoto);
  for (const CustomPuzzle& photo : Profile::GetInstance()->custom) AddOwnPicture(static_cast<int>(photo.uid));
  // The header comes after the tiles because its count is taken from them.
  AddHeader(HeaderSize::Large, kHeaderDrop, Word("104"), GetCountText());
}

void PreviewLineNode::RenderDaily() {
  for (const DailyPuzzle& daily : Profile::GetInstance()->dailyPuzzles) {
    if (FallsIn(daily.ts, month, year)) AddOwnPicture(static_cast<int>(daily.uid));
  }
  // A month without puzzles gets no header, but the daily layer is still told below that the row
  // has been built.
  if (GetTileCount() > 0) AddHeader(HeaderSize::Large, kHeaderDrop, title, GetCountText());

  const MainMenu* menu = MainScene::instance->mainMenu;
  if (menu && menu->dailyLayer) menu->dailyLayer->LineInited(this, true);
}

PreviewLineItem* PreviewLineNode::AddPicture(int pack, int pic) {
  // Tiles that start past the right edge wait until they come into view. The others build one
  // kBuildStep after another.
  const bool beyondRow = static_cast<float>(nextX) > getContentSize().width;
  PreviewLineItem* item = MakePicture(
      pack, pic, beyondRow ? kBuildWhenInView : static_cast<float>(GetTileCount() + 1) * kBuildStep);
  if (item) Place(item);
  return item;
}

// A picture that is no longer configured gets no tile. Its records stay, as it may come back.
PreviewLineItem* PreviewLineNode::MakePicture(int pack, int pic, float delay) const {
  const PicInfo* picture = ConfigLoader::GetInstance()->GetPuzzlePack(pack)->GetPic(pic);
  // A negative `n` marks a picture that the pack does not have. Callers must expect null, and as
  // nothing is placed for it, the row gets no hole.
  if (picture->n < 0) return nullptr;
  auto* item = engine::create<PreviewLineItem>();
  item->Init(pack, pic, picture->CalculatePreviewSize(), GetPictureHeight(), mode, delay);
  return item;
}

void PreviewLineNode::AddOwnPicture(int pic) {
  if (PreviewLineItem* item = AddPicture(packUid, pic)) {
    item->SetProgress(*Profile::GetInstance()->GetPuzzleProgress(packUid, pic), kOwnLabelScale);
  }
}

void PreviewLineNode::Place(PreviewLineItem* item) {
  item->setPosition(static_cast<float>(nextX), kTileY);
  strip.Add(item);
  nextX = SlotAfter(nextX, item);
}

int PreviewLineNode::GetPictureHeight() const {
  return static_cast<int>(getContentSize().height) - kHeaderRoom;
}

std::string PreviewLineNode::GetCountText() const {
  return MOXHelpers::FillNumber(Word("008"), GetTileCount() - (mode == ePreviewLineMode::Custom ? 1 : 0));
}

void PreviewLineNode::UpdateRange() {
  // nextX includes a gap after the last tile, which is taken off again. Two tiles of 200 leave
  // nextX at 475, so in a row of 400 the first one can go to 400 - 445 = -45, and the second then
  // ends at 385, one margin from the edge.
  strip.SetRange(kMargin, getContentSize().width - static_cast<float>(nextX - kGap));
}

bool PreviewLineNode::OnTouchBegan(const engine::Touch& touch) {
  if (!MenuRow::OnTouchBegan(touch)) return false;
  const auto* item = static_cast<PreviewLineItem*>(strip.TileAt(touch.location));
  // The delete question has buttons of its own, so it must see the start of a touch as well as the
  // end that OnTap gives it.
  if (item && item->GetDeleteSplash()) item->GetDeleteSplash()->OnTouchBegan(touch.location);
  return true;
}

void PreviewLineNode::OnTap(Vec2 point) {
  auto* item = static_cast<PreviewLineItem*>(strip.TileAt(point));
  if (!item) return OnTapMissed();

  MOXLayout* splash = item->GetDeleteSplash();
  // The icon is checked before the question, since a tap on it would otherwise go to the question
  // or open the picture.
  if (item->GetDeleteIcon() && item->GetDeleteIcon()->contains(point)) {
    // A double tap on the icon must not answer the question that its first half asked.
    if (splash) return OnTapMissed();
    SoundManager::PlaySound(sndButtonClick);
    item->ShowDeleteSplash();
  } else if (splash) {
    splash->OnTouchEnded(point);
    // The answer is read right after the question has had the touch. The tile is gone after
    // CloseIconAccepted, so nothing here may use it later.
    if (item->IsDeleteAccepted()) CloseIconAccepted(item);
  } else {
    strip.Stop();
    SelectItem(item);
  }
}

void PreviewLineNode::OnTapMissed() {
  // The touch may have ended on another tile or on none, so each open question is told to let go
  // of it.
  for (const PreviewLineItem* item : GetItems()) {
    if (MOXLayout* splash = item->GetDeleteSplash()) splash->OnTouchCancelled();
  }
}

void PreviewLineNode::SelectItem(PreviewLineItem* item) {
  if (item->GetDeleteSplash()) return;
  SoundManager::PlaySound(sndButtonClick);
  // This tile stands for no picture, so it is handled before the pack is looked up.
  if (item->GetSpecial() == ePreviewLineSpecial::AddPhoto) {
    return PlatformWrapper::GetInstance()->LaunchCustomPhotoImport();
  }

  MainScene* scene = MainScene::instance;
  const PuzzlePack* pack = ConfigLoader::GetInstance()->GetPuzzlePack(item->GetPackUid());
  if (mode == ePreviewLineMode::Continue) {
    // A saved game can belong to a pack that is not owned or whose pictures are not on the device.
    // The player is then asked about that first, and the purchase comes before the download.
    if (!pack->GetIsBought()) return scene->ShowMessageBoxDontBought(pack->uid);
    if (!pack->CheckPicturesDownloaded()) return scene->ShowMessageBoxDownload(pack->uid);
  } else if (!item->HasThumbnail()) {
    return;
  }
  scene->ShowPreviewDialog(pack->uid, item->GetPicUid(), item);
}

void PreviewLineNode::CloseIconAccepted(PreviewLineItem* item) {
  SoundManager::PlaySound(sndTrash);
  // Both uids are needed for the records below, so they are read before DeleteItem removes the
  // tile.
  const int pack = item->GetPackUid();
  const int pic = item->GetPicUid();
  const MainMenu* menu = MainScene::instance->mainMenu;
  DeleteItem(item);

  if (mode == ePreviewLineMode::Continue) {
    Profile* profile = Profile::GetInstance();
    profile->DeleteProgress(pack, pic);
    profile->DeleteProgressFromPack(pack, pic);
    profile->Save();
    if (menu->mainLayer) menu->mainLayer->UpdateProgressRow();
    // The header of this row shows no count, so there is none to update.
    return;
  }

  if (mode == ePreviewLineMode::Daily) {
    ConfigLoader::GetInstance()->DeleteDailyPuzzle(pic);
    if (menu->dailyLayer) menu->dailyLayer->LineInited(this, false);
  } else {
    ConfigLoader::GetInstance()->DeleteCustomPuzzle(pic);
  }
  // The tile must be gone by now, because the count is the number of tiles.
  SetHeaderCount(GetCountText());
  // A deleted photo or daily puzzle may also have a tile among the unfinished games, which has to
  // go too.
  if (menu->mainLayer) menu->mainLayer->RemoveFromProgressRow(pack, pic);
}

void PreviewLineNode::DeleteItem(PreviewLineItem* item) {
  // The row stays about where it is scrolled to, unless it loses its first tile.
  const PreviewLineItem* first = GetItems().front();
  const float offset = item == first ? 0 : first->getPositionX();
  strip.Remove(item);
  strip.UpdateVisibility(-item->getContentSize().width);
  Reorder(offset);
}

// Brings the tiles in line with the profile's photos without a full rebuild. Tiles of deleted
// photos go first. Then the photos are walked in order, and each is matched with the tile at
// `index`: a tile already there is kept, and otherwise a new one is inserted. With tiles 1, 2, 3
// and photos 3, 1, 2, only the tile of 3 is made again, and 1 and 2 are kept.
void PreviewLineNode::UpdatePhotos() {
  if (!IsBuilt()) return;  // it reads the photos when it builds
  std::vector<int> photos;
  for (const CustomPuzzle& photo : Profile::GetInstance()->custom)
    photos.push_back(static_cast<int>(photo.uid));
  for (PreviewLineItem* item : GetItems()) {
    const bool gone = std::ranges::find(photos, item->GetPicUid()) == photos.end();
    if (item->GetSpecial() == ePreviewLineSpecial::None && gone) strip.Remove(item);
  }

  // The row stays where it is scrolled to, led by the add-photo tile.
  const PreviewLineItem* addPhoto = GetItems().front();
  // How far the row is scrolled: with the add-photo tile at -85 it is -100. `x` counts as in an
  // unscrolled row, so a new tile for 245 is placed at 145.
  const float offset = addPhoto->getPositionX() - kMargin;
  int x = SlotAfter(kMargin, addPhoto);
  // Index 0 is the add-photo tile.
  size_t index = 1;
  for (const int pic : photos) {
    // Fetched anew for each photo, because the step before may have removed or inserted a tile.
    const std::vector<PreviewLineItem*> items = GetItems();
    if (index < items.size() && items[index]->GetPicUid() == pic) {
      x = SlotAfter(x, items[index++]);
      continue;
    }
    // A tile out of its order is made anew in its place.
    const auto misplaced = std::ranges::find(items, pic, &PreviewLineItem::GetPicUid);
    if (misplaced != items.end()) strip.Remove(*misplaced);

    // It builds once the tiles after it have made room.
    PreviewLineItem* item = MakePicture(packUid, pic, kSlideTime);
    if (!item) continue;
    item->SetProgress(*Profile::GetInstance()->GetPuzzleProgress(packUid, pic), kOwnLabelScale);
    item->setPosition(static_cast<float>(x) + offset, kTileY);
    strip.Insert(item, index++);
    x = SlotAfter(x, item);
  }
  Reorder(offset);
  SetHeaderCount(GetCountText());
}

void PreviewLineNode::Reorder(float offset) {
  // nextX is worked out again without the offset, since UpdateRange needs the positions of an
  // unscrolled row.
  nextX = kMargin;
  for (PreviewLineItem* item : GetItems()) {
    const Vec2 slot(static_cast<float>(nextX) + offset, item->getPositionY());
    item->runAction(act::moveTo(kSlideTime, slot, Ease::SineOut));
    nextX = SlotAfter(nextX, item);
  }
  UpdateRange();
  // The strip must not move the tiles while the actions do. The pause lasts as long as the slide.
  strip.SetUpdatePaused(true);
  runAfter(kSlideTime, [this] { UnpauseUpdate(); });
}

void PreviewLineNode::UnpauseUpdate() {
  strip.SetUpdatePaused(false);
  // The slide may have brought tiles into view while the strip was paused, so they are shown now.
  strip.ShowTilesInView();
}
