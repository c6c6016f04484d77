// The level-complete screen: the finished picture in the middle, the rewards counting up one after the
// other, and the ways on from here. Times are seconds after the win.

#include <algorithm>
#include <cmath>

#include "core/base/random.h"
#include "data/config_loader.h"
#include "data/profile.h"
#include "engine/base/log.h"
#include "engine/platform/java.h"
#include "engine/scene/clipping_node.h"
#include "frontend/app/platform_wrapper.h"
#include "frontend/app/sound_manager.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/menu_types.h"
#include "frontend/scene/main_scene.h"
#include "frontend/scene/pictures.h"
#include "level/framed_pic.h"
#include "level/level_layer.h"
#include "level/main_container.h"
#include "online/download_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/layout/mox_layout_effect.h"
#include "ui/mox_shared_settings.h"

using engine::ActionPtr;
using engine::Ease;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using engine::windowSize;
namespace act = engine::act;

namespace {

constexpr int kLayoutZ = 100;
constexpr int kGlowZ = 10000;  // over every piece

constexpr float kShownHeight = 500;  // of the finished picture
constexpr float kPictureDrop = 35;   // below the window's middle
constexpr float kPanelRoom = 136;    // left free at each side
constexpr float kSmallPictureZoom = 0.7f;
constexpr float kZoomTime = 0.5f;

constexpr float kTitleTime = 0.995f;
constexpr float kConfettiTime = 1.4f;
constexpr float kCoinsTime = 1.38f;
constexpr float kExpTime = 1.93f;
constexpr float kMedalTime = 2;
constexpr float kClockTime = 2.48f;
constexpr float kRecordTime = 3.58f;
constexpr float kPanelsTime = 4;

// A reward's number follows its icon by one beat, and starts to count after another.
constexpr float kBeat = 0.11f;
constexpr float kCountTime = 0.99f;
constexpr float kPopTime = 0.385f;
constexpr float kFadeTime = 0.275f;
constexpr float kStampStartScale = 8;

constexpr float kPanelParking = 300;  // outside the window
constexpr float kPanelSlideTime = 0.3f;

// Grows past the final size and settles back within a beat, 0.495 s in all.
ActionPtr Pop(float peak, float rest) {
  return act::sequence(act::scaleTo(kPopTime, peak, Ease::SineOut), act::scaleTo(kBeat, rest, Ease::SineIn));
}

// The item turns transparent at once, not when its time comes, so it cannot be seen while it
// waits.
void FadeInAt(Node* item, float time) {
  item->setOpacity(0);
  item->runAction(act::sequence(act::delay(time), act::fadeIn(kFadeTime, Ease::SineOut)));
}

// `rest` is the scale the item ends with, whatever scale it had in the layout, which is lost here.
void PopAt(Node* item, float time, float peak, float rest) {
  item->setScale(0);
  item->runAction(act::sequence(act::delay(time), Pop(peak, rest)));
}

void AppearAt(Node* item, float time, float peak, float rest) {
  FadeInAt(item, time);
  PopAt(item, time, peak, rest);
}

// The starting state for PressStamp: eight times the size and transparent, as if held close to the
// eye.
void LiftStamp(Node* stamp) {
  stamp->setScale(kStampStartScale);
  stamp->setOpacity(0);
}

// The callers pass a `scale` a little below the final one and then let the stamp spring back to
// it.
ActionPtr PressStamp(float fadeTime, float fallTime, float scale) {
  return act::spawn(act::fadeIn(fadeTime, Ease::SineOut), act::scaleTo(fallTime, scale, Ease::SineOut));
}

// A layout starts its effects, but these wait for their moment.
MOXLayoutEffect* StopEffect(const MOXLayout* layout, const char* handle) {
  auto* effect = layout->Get<MOXLayoutEffect>(handle);
  // An effect may have no instance; then just its flag is cleared.
  if (effect->instance) effect->instance->Stop();
  effect->started = false;
  return effect;
}

void StartEffectAt(MOXLayoutEffect* effect, float time) {
  effect->runAfter(time, [effect] { effect->Start(); });
}

void SlideIn(Node* panel, float x) {
  panel->runAction(act::moveTo(kPanelSlideTime, {x, panel->getPositionY()}, Ease::SineOut));
}

Sprite* AddOverWindow(Node* level, const char* path, int z) {
  Sprite* sprite = SpriteOrBlank(path);
  const Size size = sprite->getContentSize();
  // Each axis has its own scale, so the image fills the window whatever its proportions.
  sprite->setScale(windowSize().width / size.width, windowSize().height / size.height);
  sprite->setAnchor({0, 0});
  level->addChild(sprite, z);
  return sprite;
}

void AddLight(Node* level) {
  // At -1 it lies behind the main container, which is at 0, and comes into view as
  // ClearSurroundings fades the field's background out.
  AddOverWindow(level, "gfx/Complete/Backdrop.png", -1);
  Sprite* cover = AddOverWindow(level, "gfx/Complete/Cover2_1.png", 0);
  cover->setBlend(engine::Blend::Additive);
  cover->setOpacity(0);
  cover->runAction(act::sequence(act::delay(0.1f), act::fadeIn(0.5f)));
}

// The pack that goes with a picture, whether or not the player has it; the sentinel when there is none.
const PuzzlePack* FindRelatedPack(const PuzzlePack& pack, int picUid) {
  const ConfigLoader* config = ConfigLoader::GetInstance();
  if (pack.IsPseudoPack()) {
    const std::vector<DailyPuzzle>& dailies = Profile::GetInstance()->dailyPuzzles;
    const auto daily = std::ranges::find(dailies, picUid, &DailyPuzzle::uid);
    // Only a daily puzzle found in the profile names a pack, in `adv`. Other pseudo packs, and a
    // daily that is no longer listed, ask for pack -1.
    return config->GetPuzzlePack(pack.uid == DAILY_PACK_UID && daily != dailies.end() ? daily->adv : -1);
  }
  const int related = pack.GetPic(picUid)->relatedPack;
  // A picture without a related pack of its own gets a random one related to its pack.
  return related != -1 ? config->GetPuzzlePack(related) : config->GetRandomRelatedPuzzlePack(pack.uid);
}

}  // namespace

// Starts the whole sequence in one call; what comes later waits in delayed actions and timers. The
// layout must be built before the rewards are scheduled and the record stamp is looked up, since
// both take their items from it.
void LevelLayer::ShowLevelComplete(int64_t previousBestTime) {
  ZoomToPicture();
  ClearSurroundings();
  ShowGlowEffect();
  AddLight(this);
  BuildCompleteLayout();
  ScheduleRewards();

  Node* record = completeLayout->GetLayoutItem("TEXT_RECORD");
  LiftStamp(record);
  // -1 means that there is no earlier time, which counts as a record. Otherwise the time must be
  // strictly shorter: 119.6 beats 120, but 120 does not.
  if (previousBestTime == -1 || levelTimer < static_cast<double>(previousBestTime)) {
    // The stamp lands 0.385 s after kRecordTime, at 3.965 s, with the sound at that moment, and
    // then springs from 0.8 to 1.
    record->runAction(act::sequence(act::delay(kRecordTime), PressStamp(2 * kBeat, kPopTime, 0.8f),
                                    act::call([this] { PlayNewRecordSound(); }),
                                    act::scaleTo(kBeat, 1, Ease::SineIn)));
  } else {
    record->setVisible(false);
  }

  // The offer is chosen now and shown at kPanelsTime, which gives a missing cover four seconds to
  // download.
  if (PrepareNextOffer()) runAfter(kPanelsTime, [this] { ShowNextOffer(); });
  // This panel comes even without an offer, because it brings the close button.
  runAfter(kPanelsTime, [this] { ShowNextOffer2(); });
  SoundManager::PlaySound(sndFinishLevel2);
}

void LevelLayer::ZoomToPicture() {
  float zoom = kShownHeight / picSize.height;
  // A picture less than 500 high would be enlarged, so it is shown at 0.7 of the zoom that fits
  // the field instead. One 1000 high gets 0.5; one 400 high would get 1.25 and takes this branch.
  if (zoom > 1) zoom = minZoom * kSmallPictureZoom;
  // A panorama would run under the side panels and out of the window.
  zoom = std::min(zoom, (windowSize().width - 2 * kPanelRoom) / picSize.width);

  // Solves position + picture position × zoom = target for the container. It uses the final zoom,
  // not the current one, so the picture's middle arrives in place when both actions end.
  const Vec2 position = windowSize().center() - Vec2(0, kPictureDrop) - pictureSprite->getPosition() * zoom;
  mainContainer->runAction(act::spawn(act::scaleTo(kZoomTime, zoom, Ease::SineOut),
                                      act::moveTo(kZoomTime, position, Ease::SineOut)));
}

void LevelLayer::ClearSurroundings() {
  constexpr float kOvershoot = 1.05f;
  if (framedPic) framedPic->Hide();
  MainScene::instance->HideTutorialLayer();
  CancelHint();

  bgSprite->runAction(act::sequence(act::fadeOut(kZoomTime, Ease::SineOut), act::hide()));
  // The width is divided by, so a sprite without one is left unscaled.
  if (const float width = bgSprite->getContentSize().width; width > 0) {
    bgSprite->runAction(act::scaleTo(1, static_cast<float>(boardWidth + 150) / width * kOvershoot));
  }

  // Slightly more than the zone's width, so that the strip, which reaches a little past the
  // window's edge, ends up wholly outside.
  const Vec2 away(newZoneWidth * kOvershoot, 0);
  newZoneBg->runAction(act::moveBy(0.95f, away, Ease::SineOut));
  HideLevelMenu();
  HideHintsMenu();
  // The buttons are still in view while they slide away, and must not be pressed then.
  for (MOXLayoutButton* button : {menuButton, hintsButton, buttonsLayout->GetButton("BUTTON_COINS")}) {
    button->SetEnabled(false);
  }
  buttonsLayout->SetItemVisible("GROUP_LEFT", false);
  buttonsLayout->runAction(act::moveBy(kZoomTime, away, Ease::SineOut));
  // Hidden only when the slide is over, or it would vanish on the way.
  buttonsLayout->GetLayoutItem("GROUP_MENU")->runAction(act::sequence(act::delay(kZoomTime), act::hide()));
}

// Sends one streak of light across the picture and calls itself when that streak has crossed, so
// the glow repeats for as long as the level runs its actions. The clipping node is made on the
// first call and reused; without the streak's image the chain ends at once.
void LevelLayer::ShowGlowEffect() {
  constexpr float kCrossingTime = 3;
  constexpr float kMostTurn = 20;
  if (!glowNode) {
    glowNode = engine::create<engine::ClippingNode>(engine::Rect({}, picSize));
    piecesNode->addChild(glowNode, kGlowZ);
  }

  Sprite* streak = Sprite::fromFile("gfx/ui/EffectLine2.png");
  if (!streak) return;
  const Vec2 diagonal(picSize.width, picSize.height);
  streak->setBlend(engine::Blend::Additive);
  streak->setRotation(45);
  streak->setScale(2 * picSize.width / streak->getContentSize().width, 6);
  // It starts and ends a fifth of the diagonal beyond the corners. On a picture of 1000 × 800 it
  // goes from (-200, -160) to (1200, 960).
  streak->setPosition(diagonal * -0.2f);
  glowNode->addChild(streak);
  streak->runAction(act::sequence(
      act::spawn(act::moveTo(kCrossingTime, diagonal * 1.2f, Ease::QuadInOut),
                 act::rotateBy(kCrossingTime, RandomFloat(-kMostTurn, kMostTurn), Ease::QuadInOut)),
      act::call([this] { ShowGlowEffect(); }), act::removeSelf()));
}

void LevelLayer::BuildCompleteLayout() {
  completeLayout = MOXLayout::Create("LevelComplete", {"bg1", "test"});
  addChild(completeLayout, kLayoutZ);
  completeLayout->SnapToCenter("GROUP_CENTER");
  // The side groups wait outside the window until SlideIn brings them in.
  completeLayout->GetLayoutItem("GROUP_LEFT")->setPositionX(-kPanelParking);
  completeLayout->GetLayoutItem("GROUP_RIGHT")->setPositionX(windowSize().width + kPanelParking);
  for (const char* group : {"GROUP_CENTER", "GROUP_LEFT", "GROUP_RIGHT"}) {
    completeLayout->RepositionForResolution(group, MOXSharedSettings::posScale);
  }
  FitCaptions(completeLayout);

  const auto bind = [this](const char* handle, void (LevelLayer::*handler)()) {
    // No button works at first. ShowNextOffer makes the first offer's available, and
    // ShowNextOffer2 sees to the other three.
    completeLayout->SetButtonCallback(handle, this, handler)->SetAvailable(false);
  };
  bind("BUTTON_CLOSE", &LevelLayer::LevelCompleteCloseButtonClicked);
  bind("BUTTON_VIDEO", &LevelLayer::VideoButtonClicked);
  bind("BUTTON_OFFER1", &LevelLayer::NextOfferClicked);
  bind("BUTTON_OFFER2", &LevelLayer::NextOffer2Clicked);

  expBar = completeLayout->Get<MOXLayoutProgressBar>("BAR_EXP");
  const int level = Profile::GetInstance()->GetLevelForExp(static_cast<float>(expBefore));
  completeLayout->SetString("TEXT_LEVEL", std::to_string(level));
  completeLayout->SetString("TEXT_PIECES", std::to_string(rows * cols));

  StopEffect(completeLayout, "EFF_6");
  // Scaled to nothing so that ShowNextOffer can let it grow.
  StopEffect(completeLayout, "OFFER_EFF")->setScale(0);
  StartEffectAt(StopEffect(completeLayout, "EFF_CONFETTI2"), kConfettiTime);
  MOXLayoutEffect* confetti = StopEffect(completeLayout, "EFF_CONFETTI");
  if (confetti->instance) {
    // The confetti takes its own size here, as wide as the window, instead of an inherited one.
    confetti->instance->SetInheritSize(false);
    confetti->instance->SetSize(windowSize().width, 10);
  }
  StartEffectAt(confetti, kConfettiTime);
}

// Lays out the timetable of the rewards, counted from this call. Items that pop or fade in are
// hidden straight away, and the counters, which keep their own delay, go into labelCounters.
void LevelLayer::ScheduleRewards() {
  const auto item = [this](const char* handle) { return completeLayout->GetLayoutItem(handle); };
  // `total` is the number shown; `ticks` only decides whether the ticker is heard. For the coins,
  // the icon starts at 1.38 s, the label and the sound at 1.49 s, and the count runs from 1.6 s to
  // 2.59 s.
  const auto count = [this](const char* handle, float iconTime, double total, double ticks, bool asTime) {
    MOXFont* label = completeLayout->GetLabel(handle);
    label->runAfter(iconTime + kBeat, [this, ticks] { PlayTickerSound(static_cast<int>(ticks)); });
    AppearAt(label, iconTime + kBeat, 1.3f, 1);
    labelCounters.emplace_back(label, 0, static_cast<float>(total), kCountTime, iconTime + 2 * kBeat, "", "",
                               asTime);
  };

  PopAt(item("GROUP_BANNER"), kTitleTime - 2 * kBeat, 1.1f, 1);
  PopAt(item("TEXT_LEVELCOMPLETED"), kTitleTime, 1.3f, 1);
  FadeInAt(item("PIC_REWARDS"), kTitleTime);

  const double coins = rewardCoins + levelCoins;
  AppearAt(item("PIC_COINS"), kCoinsTime, 1, 0.85f);
  AppearAt(item("TEXT_AWARD"), kCoinsTime, 1, 0.85f);
  count("TEXT_COINS", kCoinsTime, coins, coins, false);
  MOXLayoutEffect* coinShower = StopEffect(completeLayout, "EFF_COINS");
  // The shower starts together with the count, and not at all when there are no coins.
  if (coins >= 1) StartEffectAt(coinShower, kCoinsTime + 2 * kBeat);

  AppearAt(expBar, kExpTime, 0.72f, 0.5f);
  FadeInAt(item("TEXT_LEVEL"), kExpTime);
  AppearAt(item("TEXT_EXPCAPTION"), kExpTime, 1, 0.85f);
  // 5.0 keeps the fraction for the rounding up: 48 pieces give 9.6 and so 10. Even a small puzzle
  // therefore has its ticker sound.
  count("TEXT_EXP", kExpTime, expAward, levelExp + std::ceil(rows * cols / 5.0), false);

  AppearAt(item("PIC_TIME"), kClockTime, 1, 0.85f);
  AppearAt(item("TEXT_TIMECAPTION"), kClockTime, 1, 0.85f);
  count("TEXT_TIME", kClockTime, levelTimer, levelTimer, true);

  // Keeps the medal out of sight until ShowMedal sets its scale.
  item("PIC_MEDAL")->setScale(0);
  runAfter(kMedalTime, [this] { ShowMedal(); });
}

// Must run after the zoom has ended, because the medal's place is taken once from where the
// picture stands. The zoom takes 0.5 s and this comes at 2 s.
void LevelLayer::ShowMedal() {
  constexpr float kMedalFadeTime = 0.18f;
  Node* medal = completeLayout->GetLayoutItem("PIC_MEDAL");
  const Size size = medal->getContentSize() * (MOXSharedSettings::hiRes ? 1 : 0.5f);
  // In the picture's own space, near its upper right corner. With a picture of 1000 × 800 and a
  // medal of 200 × 200 this is (780, 576).
  const Vec2 corner(picSize.width - 1.1f * size.width, picSize.height - 1.12f * size.height);
  // The medal belongs to the layout and the picture to the zoomed container, so the point goes
  // through world coordinates.
  medal->setPosition(medal->getParent()->toLocal(pictureSprite->toWorld(corner)));
  medal->setVisible(true);
  LiftStamp(medal);
  medal->runAction(act::sequence(PressStamp(kMedalFadeTime, 0.315f, 0.6f),
                                 act::call([this] { PlayNewRecordSound(); }),
                                 act::scaleTo(0.09f, 0.7f, Ease::SineIn)));
  // The piece count and its icon fade in as fast as the medal does, but without its fall.
  for (const char* handle : {"TEXT_PIECES", "PIC_PIECES"}) {
    Node* face = completeLayout->GetLayoutItem(handle);
    face->setOpacity(0);
    face->runAction(act::fadeIn(kMedalFadeTime, Ease::SineOut));
  }
}

// Sets offeredPack, on which both offer panels rely. True means that there is a pack to offer, not
// that its cover is there already.
bool LevelLayer::PrepareNextOffer() {
  const PuzzlePack* pack = FindRelatedPack(GetPack(), picUid);
  // Uids below 1 are no packs to sell, the sentinel among them, and a pack the player owns is not
  // offered.
  if (pack->uid < 1 || pack->GetIsBought()) return false;
  offeredPack = pack->uid;
  if (!pack->GetPreviewSprite()) {
    DownloadManager::GetInstance()->StartDownload(eDownloadType::Cover, pack->GetPreviewAddress(),
                                                  pack->GetLocalPreviewPath(), pack->uid, -1);
  }
  return true;
}

void LevelLayer::ShowNextOffer() {
  const PuzzlePack* pack = ConfigLoader::GetInstance()->GetPuzzlePack(offeredPack);
  // The lookup can answer with a different pack, so the uid is compared before its cover is used.
  Sprite* cover = pack->uid == offeredPack ? pack->GetPreviewSprite() : nullptr;
  // If the cover has not arrived by now, the panel stays outside and its button stays unavailable.
  if (!cover) return;
  completeLayout->ReplaceSprite("PIC_OFFER1", cover);
  completeLayout->GetButton("BUTTON_OFFER1")->SetAvailable(true);
  SlideIn(completeLayout->GetLayoutItem("GROUP_LEFT"), 0);

  auto* rays = completeLayout->Get<MOXLayoutEffect>("OFFER_EFF");
  rays->Start();
  // The rays wait until the panel has stopped, then grow from 0 to 2.6 and settle at 2.3.
  rays->runAction(act::sequence(act::delay(kPanelSlideTime), act::scaleTo(0.35f, 2.6f, Ease::SineOut),
                                act::scaleTo(0.1f, 2.3f, Ease::SineIn)));
}

void LevelLayer::ShowNextOffer2() {
  // A photo leads nowhere, and a daily puzzle only to the pack that it offers.
  completeLayout->GetButton("BUTTON_OFFER2")->SetAvailable(!GetPack().IsPseudoPack() || offeredPack >= 0);
  // Until now the screen could not be closed, so the rewards have had their time.
  completeLayout->GetButton("BUTTON_CLOSE")->SetAvailable(true);
  completeLayout->GetButton("BUTTON_VIDEO")->SetAvailable(Profile::GetInstance()->videoAdAvailable);
  SlideIn(completeLayout->GetLayoutItem("GROUP_RIGHT"), windowSize().width);
}

void LevelLayer::PlayTickerSound(int amount) {
  // Nothing to count, nothing to hear; the caller has already cut off fractions, so 0.9 is silent
  // too.
  if (amount >= 1) SoundManager::PlaySound(sndTicker);
}

void LevelLayer::PlayNewRecordSound() { SoundManager::PlaySound(sndNewRecord); }

void LevelLayer::ReturnToMainTab() {
  ReturnToMenu();
  // Comes after ReturnToMenu, which brings up the menu that this acts on.
  MainScene::instance->mainMenu->ButtonsAnim(MainMenu::kMainTab);
}

void LevelLayer::LevelCompleteCloseButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  ReturnToMainTab();
  engine::java::callVoid("AppiraterSignificantEvent");
}

void LevelLayer::NextOfferClicked() {
  // Negative as long as no pack has been offered.
  if (offeredPack < 0) return;
  ReturnToMainTab();
  MainScene::instance->ShowPackInfoLayer(offeredPack, ePreviewLineMode::Shop, windowSize().center());
}

void LevelLayer::NextOffer2Clicked() {
  const PuzzlePack& pack = GetPack();
  // A pseudo pack has no next picture to go on to, so this button does the same as the first
  // offer's.
  if (pack.IsPseudoPack()) {
    NextOfferClicked();
    return;
  }
  // When the next picture's `n` is -1 there is nowhere to go, and the screen stays open.
  if (pack.GetPic(pack.GetNextUid(picUid))->n == -1) return;
  // Read before the level is closed. It decides whether the pack opens as one the player owns or
  // as one in the shop.
  const ePreviewLineMode mode = pack.GetIsBought() ? ePreviewLineMode::Owned : ePreviewLineMode::Shop;
  ReturnToMainTab();
  MainScene::instance->ShowPackInfoLayer(packUid, mode, {});
}

void LevelLayer::VideoButtonClicked() {
  engine::log("Show video");
  ReturnToMenu();
  // Its coins arrive over the menu.
  PlatformWrapper::GetInstance()->ShowRewardedVideo();
}
