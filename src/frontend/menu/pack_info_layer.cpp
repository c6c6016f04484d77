/*
 * Shows one pack's pictures as a strip of columns, two pictures high, inside a frame of buttons
 * that depends on whether the pack is owned or in the shop. `Init` stores the request and builds
 * at once, after a delay, or not yet. `RealInit` makes the layout first, since the title and
 * button steps write into it; until then `layout` is null, and touches and wheel turns are
 * refused. A touch is offered to the layout's buttons before the strip, and a tap on a picture
 * ends in `SelectItem`.
 */
#include "frontend/menu/pack_info_layer.h"

#include <algorithm>

#include "data/config_loader.h"
#include "data/grant_pack.h"
#include "data/profile.h"
#include "frontend/app/sound_manager.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/tabs/menu_shop_layer.h"
#include "frontend/menu/tiles/coin_price.h"
#include "frontend/menu/tiles/pack_info_item.h"
#include "frontend/scene/main_scene.h"
#include "level/tutorial_layer.h"
#include "online/download_dialog.h"
#include "online/download_manager.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_helpers.h"

using engine::Ease;
using engine::Touch;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr int kMargin = 15;
constexpr float kGap = 30;
constexpr float kTopBarHeight = 90;
// Leaves room for two pictures, the gap and the top bar: at a view height of 600 that is about 210
// + 30 + 210 under a bar of 90, with some 60 left at the foot.
constexpr double kPictureShare = 0.35;  // of the view's height
constexpr size_t kColumnHeight = 2;     // pictures

constexpr float kCountGap = 20;
constexpr float kTakeFreeX = 25;
constexpr int kPriceBandWidth = 280;
constexpr int kPriceBandEnd = 304;
constexpr float kWishFadeTime = 0.2f;
constexpr float kReturnFadeTime = 0.25f;
constexpr int64_t kInvitationInterval = 5 * 24 * 60 * 60;  // seconds

std::string Word(const char* row) { return LangManager::GetInstance()->GetWord(row); }

float WidthOf(const engine::Node* node) { return node->getContentSize().width; }

// Whether a grant by the pack's product id would bring this very pack.
bool CanBeGranted(const PuzzlePack& pack) {
  // The lookup may return another pack that has the same id, hence the comparison of uids. An
  // empty id is ruled out before the lookup.
  return pack.type == ePackType::Download && !pack.sku.empty() &&
         ConfigLoader::GetInstance()->GetPuzzlePackForSku(pack.sku)->uid == pack.uid;
}

bool IsInvitationDue(const Profile& profile) {
  // The comparison is strict: a message exactly 432,000 seconds old is not due yet, one a second
  // older is. A logged-in player is not invited at all.
  return profile.fbUid.empty() && profile.fbMessageTime < engine::now() - kInvitationInterval;
}

}  // namespace

bool PackInfoLayer::init() {
  addTouchListener({.began = [this](const Touch& touch) { return OnTouchBegan(touch); },
                    .moved = [this](const Touch& touch) { OnTouchMoved(touch); },
                    .ended = [this](const Touch& touch) { OnTouchEnded(touch); },
                    .cancelled = [this](const Touch&) { OnTouchCancelled(); }});
  strip.FollowWheelOver(*this, [this] { return enabled && layout; });
  scheduleUpdate();
  return true;
}

void PackInfoLayer::Init(int width, int height, int pack, ePreviewLineMode viewMode, Vec2 origin,
                         float delay) {
  viewWidth = width;
  viewHeight = height;
  packUid = pack;
  mode = viewMode;
  from = origin;
  strip.RemoveAll();
  setContentSize({static_cast<float>(viewWidth), static_cast<float>(viewHeight)});
  // `kBuildWhenInView` passes both branches, so nothing is built or scheduled here.
  if (delay == 0) {
    RealInit();
  } else if (delay != kBuildWhenInView) {
    runAfter(delay, [this] { RealInit(); });
  }
  // With a delayed build the layer is enabled before it has a layout, which is why the wheel and
  // `OnTouchBegan` test `layout` as well as `enabled`.
  Enable();
}

const PuzzlePack& PackInfoLayer::GetPack() const {
  return *ConfigLoader::GetInstance()->GetPuzzlePack(packUid);
}

std::vector<PackInfoItem*> PackInfoLayer::GetItems() const { return strip.GetTiles<PackInfoItem>(); }

ShownBoxes PackInfoLayer::ScreenShows() const {
  ShownBoxes boxes = LayersStackChild::ScreenShows();
  AddBoxesOf<engine::Sprite>(layout->GetLayoutItem("GROUP_TOP"), boxes);
  for (const PackInfoItem* item : GetItems()) boxes.push_back(item->getWorldBox());
  return boxes;
}

void PackInfoLayer::RealInit() {
  const PuzzlePack& pack = GetPack();
  BuildFrame();
  BuildStrip(pack);
  ShowTitle(pack);
  if (mode == ePreviewLineMode::Owned) ShowOwnerButtons(pack);
  if (mode == ePreviewLineMode::Shop) ShowShopButtons(pack);

  Profile* profile = Profile::GetInstance();
  if (profile->t2 != 0) return;
  MainScene::instance->ShowTutorialLayer(TutorialLayer::kPickPicture);
  profile->t2 = 1;
}

void PackInfoLayer::BuildFrame() {
  // A repeated build replaces the old frame. The callbacks below are bound again because they
  // belong to the buttons of the new layout.
  if (layout) layout->removeFromParent();
  layout = MOXLayout::Create("PackInfo");
  layout->SnapToRight("GROUP_RIGHT");
  layout->SnapToLeft("GROUP_LEFT");
  layout->SnapToTop("GROUP_TOP");
  layout->SnapToBottom("GROUP_BOTTOM");
  layout->SnapToCenter("GROUP_CENTER");
  layout->SetItemVisible("PIC_BG", false);  // the menu's backdrop shows through
  addChild(layout);

  layout->SetButtonCallback("BUTTON_CLOSE", this, &PackInfoLayer::CloseButtonClicked);
  layout->SetButtonCallback("BUTTON_TAKEFREE", this, &PackInfoLayer::BuyButtonClicked);
  layout->SetButtonCallback("BUTTON_BUYCOINS", this, &PackInfoLayer::BuyCoinsButtonClicked);
  layout->SetButtonCallback("BUTTON_DOWNLOAD", this, &PackInfoLayer::DownloadButtonClicked);
  layout->SetButtonCallback("BUTTON_WISH", this, &PackInfoLayer::WishButtonClicked);
}

void PackInfoLayer::BuildStrip(const PuzzlePack& pack) {
  strip.RemoveAll();
  int x = kMargin;
  for (size_t first = 0; first < pack.pics.size(); first += kColumnHeight) {
    // Judged by the column's left edge, so a column that is partly in view is still built on the
    // timer. Those pictures follow each other by `kBuildStep`: the fifth waits five steps.
    const bool beyondView = x > viewWidth;
    std::vector<PackInfoItem*> column;
    for (size_t i = first; i < std::min(first + kColumnHeight, pack.pics.size()); ++i) {
      column.push_back(
          MakeItem(pack.pics[i], beyondView ? kBuildWhenInView : static_cast<float>(i + 1) * kBuildStep));
    }

    // The column cannot be empty, which `max` requires, since the loop runs only while a picture
    // is left. An odd number of pictures ends in a column of one.
    const PackInfoItem* widest = std::ranges::max(column, {}, WidthOf);
    float top = static_cast<float>(viewHeight) - kTopBarHeight;
    for (PackInfoItem* item : column) {
      const float height = item->getContentSize().height;
      // The x is a left edge and the y a middle. A picture 200 wide in a column 300 wide moves in
      // by 50. In a view 600 high the first picture's top is at 510; if it is 200 high, its y is
      // 410 and the next top is 280.
      item->setPosition(static_cast<float>(x) + (WidthOf(widest) - WidthOf(item)) / 2, top - height / 2);
      strip.Add(item);
      top -= height + kGap;
    }
    // The widest picture has no centring offset, so it rests exactly at `kMargin`, the value that
    // the range below is given. A narrower one would rest further right and put the range out.
    if (first == 0) strip.SetReference(widest);
    x = static_cast<int>(static_cast<float>(x) + WidthOf(widest) + kGap);
  }
  // By now `x` is one gap past the last column. Two columns of 300 make it 675, so in a view 600
  // wide the second value is -60. The reference has then moved 75 to the left, and the last
  // picture ends at 570, a gap short of the view's edge.
  strip.SetRange(kMargin, static_cast<float>(viewWidth - (x - kMargin)));
}

PackInfoItem* PackInfoLayer::MakeItem(const PicInfo& picture, float delay) const {
  auto* item = engine::create<PackInfoItem>();
  // The progress is handed over before `Init`, so the item has it before it is told how and when
  // to build.
  if (mode == ePreviewLineMode::Owned) {
    item->SetProgress(*Profile::GetInstance()->GetPuzzleProgress(packUid, picture.n), 1);
  }
  item->Init(packUid, picture.n, picture.CalculatePreviewSize(), static_cast<int>(viewHeight * kPictureShare),
             mode, delay);
  return item;
}

void PackInfoLayer::ShowTitle(const PuzzlePack& pack) {
  layout->SetString("TEXT_UID", std::to_string(pack.uid));
  // The title needs its text first, because the count is placed by the width that this text really
  // takes.
  const MOXLayoutLabel* title = layout->SetString("TEXT_TITLE", pack.GetName());
  layout->SetString("TEXT_TITLE2", MOXHelpers::FillNumber(Word("008"), std::ssize(pack.pics)))
      ->setPositionX(title->getPositionX() + title->realSize.width + kCountGap);

  MOXLayoutLabel* downloads =
      layout->SetString("TEXT_DOWNLOADS", MOXHelpers::FillNumber(Word("023"), pack.downloads));
  downloads->setPositionX(title->getPositionX() + 3);
  downloads->setVisible(mode == ePreviewLineMode::Shop);
}

void PackInfoLayer::ShowOwnerButtons(const PuzzlePack& pack) {
  for (const char* handle : {"BUTTON_TAKEFREE", "BUTTON_BUYCOINS", "BUTTON_WISH"}) {
    layout->GetButton(handle)->SetAvailable(false);
  }
  // Until all the pictures are on disk, the download button stays as the way to fetch them.
  if (pack.CheckPicturesDownloaded()) DisableButton();
}

void PackInfoLayer::ShowShopButtons(const PuzzlePack& pack) {
  DisableButton();

  // The layout parks the take-free button far outside the window, and only a free pack brings it in.
  MOXLayoutButton* takeFree = layout->GetButton("BUTTON_TAKEFREE");
  takeFree->SetAvailable(true);
  const bool isFree = pack.IsFree();
  layout->SetString("TEXT_PRICE", isFree ? Word("011") : "");
  if (isFree) takeFree->setPositionX(kTakeFreeX);

  // A pack that is not free and has no price of at least 1 gets no coin button.
  const bool forCoins = !isFree && pack.coinsprice >= 1;
  layout->GetButton("BUTTON_BUYCOINS")->SetAvailable(forCoins);
  if (forCoins) ShowCoinPrice(*layout, pack.coinsprice, kPriceBandWidth, kPriceBandEnd);

  MOXLayoutButton* wish = layout->GetButton("BUTTON_WISH");
  wish->SetAvailable(true);
  wish->checkable = true;
  // Must come before `SyncWishSprite`, which reads the button's state and not the profile.
  wish->SetChecked(Profile::GetInstance()->IsPackInWishList(packUid));
  SyncWishSprite();
}

void PackInfoLayer::SyncWishSprite() {
  const bool wished = layout->GetButton("BUTTON_WISH")->checked;
  layout->GetLayoutItem("PIC_WISHADD")->runAction(act::fadeTo(kWishFadeTime, wished ? 0 : 255));
  layout->GetLayoutItem("PIC_WISHREMOVE")->runAction(act::fadeTo(kWishFadeTime, wished ? 255 : 0));
}

void PackInfoLayer::DisableButton() { layout->GetButton("BUTTON_DOWNLOAD")->SetAvailable(false); }

void PackInfoLayer::update(float /*dt*/) { strip.update(); }

void PackInfoLayer::Disable() {
  LayersStackChild::Disable();
  OnTouchCancelled();
}

void PackInfoLayer::CloseAnim(float duration) {
  stopAllActions();
  // Slides and shrinks at the same time, towards the point that was given to `Init`. This is only
  // the animation: the layer still exists when it ends.
  runAction(act::spawn(act::moveTo(duration, from, Ease::SineOut), act::scaleTo(duration, 0, Ease::SineOut)));
}

void PackInfoLayer::FadeMeOut(const engine::Node* except) {
  for (PackInfoItem* item : GetItems()) {
    if (item == except) continue;
    // Despite the method's name the pictures end up visible: they drop to transparent at once and
    // fade back in. `except` keeps its look throughout, and null spares none.
    item->setOpacity(0);
    item->runAction(act::fadeIn(kReturnFadeTime));
  }
}

void PackInfoLayer::DownloadComplete(eDownloadStatus status, eDownloadType type, int pack, int picUid) {
  if (status != eDownloadStatus::Finished || type != eDownloadType::Thumbnail || pack != packUid) return;
  for (PackInfoItem* item : GetItems()) {
    if (item->GetPicUid() == picUid) item->UpdateSprite();
  }
}

bool PackInfoLayer::OnTouchBegan(const Touch& touch) {
  if (!enabled || !layout) return false;
  if (layout->OnTouchBegan(touch.location)) {
    // A button has the touch, so the strip must not stay active; otherwise `OnTouchEnded` could
    // take the lift for a tap on a picture behind the button.
    strip.OnTouchEnded();
    return true;
  }
  if (!contains(touch.location)) return false;
  strip.OnTouchBegan();
  return true;
}

void PackInfoLayer::OnTouchMoved(const Touch& touch) {
  layout->OnTouchMoved(touch.location);
  strip.OnTouchMoved(touch.delta());
}

void PackInfoLayer::OnTouchEnded(const Touch& touch) {
  layout->OnTouchEnded(touch.location);
  // Has to be asked before the strip's touch is ended below. It stops here when a button took the
  // touch.
  if (!strip.IsActive()) return;
  strip.OnTouchEnded();

  // The cast holds because `BuildStrip` adds nothing but `PackInfoItem` to the strip. The result
  // is null when the finger lifts beside the pictures.
  auto* item = static_cast<PackInfoItem*>(strip.TileAt(touch.location));
  if (!item || !strip.IsTap()) return;
  // Even a tap may travel a little and leave some speed, which would carry the strip on under the
  // dialog.
  strip.Stop();
  SelectItem(item);
}

void PackInfoLayer::OnTouchCancelled() {
  if (layout) layout->OnTouchCancelled();
  strip.Stop();
}

void PackInfoLayer::SelectItem(PackInfoItem* item) {
  if (mode != ePreviewLineMode::Owned) return;
  // In a pack that is not fully downloaded, a tap on any picture leads to the download question.
  // In a complete one, a picture without a thumbnail does not respond.
  if (!GetPack().CheckPicturesDownloaded()) {
    MainScene::instance->ShowMessageBoxDownload(packUid);
  } else if (item->HasThumbnail()) {
    MainScene::instance->ShowPreviewDialog(packUid, item->GetPicUid(), item);
  }
}

void PackInfoLayer::CloseButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  MainScene::instance->HideTutorialLayer();
  MainScene::instance->ClosePackInfoLayer(false);
  engine::textures::removeUnused();
}

void PackInfoLayer::BuyButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  // A copy, so the values tested here stay the same whatever the grant does to the loader's pack.
  const PuzzlePack pack = GetPack();
  if (pack.uid < 0) return;
  if (pack.GetIsBought()) return MainScene::instance->ShowDownloadDialog(packUid);
  if (CanBeGranted(pack)) GrantPack(pack.sku, eBoughtType::Free);
}

void PackInfoLayer::BuyCoinsButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  MainScene* scene = MainScene::instance;
  const PuzzlePack pack = GetPack();
  if (pack.uid < 0) return;
  // Asked before the price, so a pack that is already bought is not paid for twice.
  if (pack.GetIsBought()) return scene->ShowDownloadDialog(packUid);
  // Decided before any coins move, so a pack that cannot be granted costs nothing.
  if (pack.coinsprice < 1 || !CanBeGranted(pack)) return;

  Profile* profile = Profile::GetInstance();
  // The exact price is enough. With 120 coins a pack for 100 leaves 20; with 80 the money dialog
  // opens and nothing is taken.
  if (profile->coins < pack.coinsprice) return scene->ShowMoneyDialog();

  // The grant saves the profile, so the pack and its payment reach the file together.
  profile->coins -= pack.coinsprice;
  GrantPack(pack.sku, eBoughtType::Coins);
  scene->UpdateCoins();
  // The dialog is looked up after the grant, and the invitation is added only if one exists by
  // then.
  if (scene->downloadDialog && IsInvitationDue(*profile)) scene->downloadDialog->showMessageFB = true;
}

void PackInfoLayer::DownloadButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  MainScene::instance->ShowDownloadDialog(packUid);
}

void PackInfoLayer::WishButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  Profile* profile = Profile::GetInstance();
  if (profile->IsPackInWishList(packUid)) {
    profile->RemoveFromWishList(packUid);
  } else {
    profile->AddToWishList(packUid);
  }
  // The sprites follow the button's own checked state, while the lines above change the profile,
  // so the two have to switch together.
  SyncWishSprite();

  const MainMenu* menu = MainScene::instance->mainMenu;
  // The shop list may not have been built yet; when it exists, it is told even while another tab
  // shows.
  if (menu && menu->shopLayer) menu->shopLayer->UpdateWishList();
}
