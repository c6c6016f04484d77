/*
 * Builds the strip of background thumbnails, scrolls it and applies the one that is tapped. Init
 * lays out the backdrop, thumbnails and header and starts the slide-in, while init has already
 * connected touches, wheel and updates. Each touch that begins on the strip goes either to the
 * header's button or to the scroller, and a release counts as a choice only if the scroller judges
 * it a tap.
 */
#include "frontend/menu/bgs_slider_node.h"

#include <algorithm>

#include "data/config_loader.h"
#include "data/profile.h"
#include "frontend/app/sound_manager.h"
#include "frontend/menu/tiles/thumbnail_frame.h"
#include "frontend/scene/main_scene.h"
#include "level/level_layer.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_shared_settings.h"

using engine::Ease;
using engine::Size;
using engine::Sprite;
using engine::Touch;
namespace act = engine::act;

namespace {

constexpr float kHeight = 190;
constexpr int kMargin = 15;
constexpr float kGap = 30;
constexpr float kThumbLift = 14;  // above the strip's bottom
constexpr float kFrameThickness = 4;
constexpr engine::Color4F kCurrentFrame{0.6f, 0.9f, 0.08f, 1};
constexpr engine::Color3 kBackdropColor{0, 28, 36};
constexpr uint8_t kBackdropOpacity = 220;
constexpr engine::Vec2 kHeaderPosition{50, kHeight - 20};
constexpr float kCloseInset = 60;
constexpr float kEntranceTime = 0.5f;

}  // namespace

void BgsSliderItem::MakeFrame(engine::Color4F color) {
  // The frame is made once and only repainted later, so repeated calls do not pile up children.
  if (!frame) frame = ThumbnailFrame::AddTo(this);
  frame->Paint(color, kFrameThickness);
}

bool BgsSliderNode::init() {
  addTouchListener({.began = [this](const Touch& touch) { return OnTouchBegan(touch); },
                    .moved = [this](const Touch& touch) { OnTouchMoved(touch); },
                    .ended = [this](const Touch& touch) { OnTouchEnded(touch); },
                    .cancelled = [this](const Touch&) { OnTouchCancelled(); }});
  scroller.FollowWheelOver(*this, [this] { return enabled; });
  // The scroller advances in update, which has to be scheduled.
  scheduleUpdate();
  return true;
}

void BgsSliderNode::Init() {
  setContentSize({engine::windowSize().width, kHeight});
  AddBackdrop();
  AddThumbnails();
  AddHeader();

  // Starts just below the window's bottom edge and rises by its own height. Touches are enabled at
  // once, not after the slide.
  setPositionY(-kHeight);
  runAction(act::moveTo(kEntranceTime, {0, 0}, Ease::SineOut));
  Enable();
}

void BgsSliderNode::AddBackdrop() {
  Sprite* backdrop = Sprite::fromFile("gfx/WhiteSquare.png");
  const Size strip = getContentSize();
  const Size picture = backdrop->getContentSize();
  backdrop->setPosition(strip.center());
  backdrop->setScale(strip.width / picture.width, strip.height / picture.height);
  backdrop->setColor(kBackdropColor);
  backdrop->setOpacity(kBackdropOpacity);
  addChild(backdrop, -1);
}

void BgsSliderNode::AddThumbnails() {
  const int currentId = Profile::GetInstance()->bgPic;
  // A copy, so that moving the current background to the front does not reorder the loader's list.
  std::vector<BackgroundItem> backgrounds = ConfigLoader::GetInstance()->backgrounds;
  // The stable form keeps the rest in their order: ids 1, 2, 3, 4 with 3 current become 3, 1, 2,
  // 4.
  std::stable_partition(backgrounds.begin(), backgrounds.end(),
                        [&](const BackgroundItem& each) { return each.id == currentId; });

  int x = kMargin;
  for (const BackgroundItem& background : backgrounds) {
    const Sprite* thumb = background.GetThumb();
    // A background without a thumbnail takes up no room in the strip and cannot be picked.
    if (!thumb) continue;
    auto* item = engine::create<BgsSliderItem>(background.id);
    item->setTexture(thumb->getTexture());
    item->setAnchor({0, 0.5f});
    item->setScale(MOXSharedSettings::hiRes ? 0.5f : 1);
    const Size size = item->getContentSize() * item->getScale();
    // The anchor is at the middle of the left edge, so x is where the thumbnail starts and half
    // its height lifts its bottom to kThumbLift.
    item->setPosition(static_cast<float>(x), size.height / 2 + kThumbLift);
    addChild(item);
    items.push_back(item);
    scroller.AddItem(item);
    x = static_cast<int>(static_cast<float>(x) + size.width + kGap);
  }
  FrameItems(currentId);

  // The gap after the last thumbnail is taken back, leaving the strip's width less that
  // thumbnail's right edge. A strip of 1000 and an edge at 1500 give -500. If the thumbnails end
  // inside the strip the result is positive, and both bounds become kMargin, leaving no range to
  // scroll.
  const float end = getContentSize().width - static_cast<float>(x) + kGap;
  scroller.SetBounds(end > 0 ? kMargin : end, kMargin);
}

void BgsSliderNode::AddHeader() {
  const float width = getContentSize().width;
  layout = MOXLayout::CreatePrefab("ShopPrefabs", "BgRowHeader");
  layout->setContentSize({});
  layout->GetLayoutItem("GROUP_BGSLIDERHEADER")->setPosition(0, 0);
  layout->SetItemVisible("PIC_LINE", false);
  layout->GetLayoutItem("TEXT_TITLE")->setPositionX(0);
  layout->SetButtonCallback("BUTTON_CLOSE", this, &BgsSliderNode::CloseButtonClicked)
      ->setPositionX(width - kCloseInset);
  layout->setPosition(kHeaderPosition);
  addChild(layout);
}

void BgsSliderNode::update(float /*dt*/) { scroller.update(); }

bool BgsSliderNode::OnTouchBegan(const Touch& touch) {
  // Refuses touches outside the strip, so they are not claimed here.
  if (!enabled || !contains(touch.location)) return false;
  // The close button reaches a little over the thumbnails, and a tap on it is not meant for them.
  if (!layout->OnTouchBegan(touch.location)) scroller.OnTouchBegan();
  return true;
}

void BgsSliderNode::OnTouchMoved(const Touch& touch) {
  layout->OnTouchMoved(touch.location);
  scroller.OnTouchMoved(touch.delta());
}

void BgsSliderNode::OnTouchEnded(const Touch& touch) {
  // The strip may have been disabled since the touch began; then the press is dropped without a
  // click or a choice.
  if (!enabled) return OnTouchCancelled();
  layout->OnTouchEnded(touch.location);
  // The scroller was not started if the header took the touch, so a press on the close button ends
  // here.
  if (!scroller.IsActive()) return;
  scroller.OnTouchEnded();

  const auto tapped =
      std::ranges::find_if(items, [&](const Node* item) { return item->contains(touch.location); });
  // A drag that happens to end over a thumbnail selects nothing.
  if (tapped == items.end() || !scroller.IsTap()) return;
  scroller.Stop();
  SelectItem(*tapped);
}

void BgsSliderNode::OnTouchCancelled() {
  layout->OnTouchCancelled();
  scroller.Stop();
}

void BgsSliderNode::SelectItem(BgsSliderItem* item) {
  SoundManager::PlaySound(sndButtonClick);
  if (LevelLayer* level = MainScene::instance->levelLayer) {
    // Stored before UpdateBgPic, which is given no id. Without a level the profile keeps its old
    // background, though the frame still moves.
    Profile::GetInstance()->bgPic = item->GetBackgroundId();
    level->UpdateBgPic();
  }
  FrameItems(item->GetBackgroundId());
}

void BgsSliderNode::FrameItems(int currentId) {
  for (BgsSliderItem* item : items) {
    // Every item is repainted, which also takes the highlight off the previous choice.
    item->MakeFrame(item->GetBackgroundId() == currentId ? kCurrentFrame : engine::Color4F{});
  }
}

void BgsSliderNode::CloseButtonClicked() { MainScene::instance->CloseBgsSlider(); }
