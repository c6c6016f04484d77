/*
 * Lays items out in a row inside a clipping window and moves the row by shifting every item by the
 * same amount, so the first item's x tells where the whole strip is. A drag goes through MoveBy,
 * and the end of the touch through CentrizeItem, which picks an item and lets SlideTo bring it to
 * the middle. Init must come before AddItem, which does nothing without the clipping node, and
 * before SetCallback, as it clears the callback.
 */
#include "ui/widgets/horizontal_picker.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/sprite.h"
#include "ui/text/mox_font.h"

using engine::Ease;
using engine::Size;
using engine::Touch;
namespace act = engine::act;

namespace {

constexpr float kSlideTime = 0.1f;
constexpr float kPopTime = 0.2f;
constexpr float kPopScale = 1.2f;
constexpr float kFlingFactor = 1.5f;
constexpr int kLabelHeight = 60;
constexpr float kLabelRise = 10;
constexpr float kIconScale = 0.5f;
constexpr engine::Color3 kSelectedColor{124, 216, 102};
constexpr engine::Color3 kDeselectedColor{240, 240, 241};

// The strip is laid out in whole pixels: half of an odd length drops the odd pixel.
int Half(int length) { return length / 2; }

}  // namespace

void HorizontalPickerItem::Init() { setAnchor({0, 0.5f}); }

void HorizontalPickerItem::Select() { setColor(kSelectedColor); }

void HorizontalPickerItem::Deselect() { setColor(kDeselectedColor); }

void HorizontalPickerItem::AdditionalAnim(float delay) {
  if (!animNode) return;
  animNode->runAction(act::sequence(act::delay(delay), act::scaleTo(kPopTime, kPopScale, Ease::SineOut),
                                    act::scaleTo(kPopTime, 1, Ease::SineOut)));
}

// Touches are refused until Init sets `pickerEnabled`, though the listener is in place from here
// on.
bool HorizontalPicker::init() {
  addTouchListener({.began = [this](const Touch& touch) { return OnTouchBegan(touch); },
                    .moved = [this](const Touch& touch) { OnTouchMoved(touch); },
                    .ended = [this](const Touch& touch) { OnTouchEnded(touch); }});
  return true;
}

void HorizontalPicker::Init(int width, int height, int stencilWidth) {
  pickerWidth = width;
  pickerHeight = height;
  // The window is centred: a width of 300 with a stencil of 200 starts it at x = 50.
  clipNode =
      engine::create<engine::ClippingNode>(engine::Rect(Half(width - stencilWidth), 0, stencilWidth, height));
  addChild(clipNode);
  if (auto* background = engine::Sprite::fromFile("gfx/ui/SliderBg.png")) {
    const Size size = background->getContentSize();
    background->setScale(stencilWidth / size.width, height / size.height);
    background->setPosition(Middle(), Half(height) + 2);
    clipNode->addChild(background);
  }
  setContentSize(Size(width, height));
  setAnchor({0.5f, 0.5f});
  callback = nullptr;
  pickerEnabled = true;
}

float HorizontalPicker::Middle() const { return static_cast<float>(Half(pickerWidth)); }

void HorizontalPicker::CallCallback() {
  // A copy, as the callback may set another.
  if (const Callback call = callback) call(this);
}

void HorizontalPicker::AddItem(engine::Node* content, engine::Node* animNode) {
  if (!clipNode) return;
  const Node* last = pickerItems.empty() ? nullptr : pickerItems.back();
  const float end = last ? last->getPositionX() + last->getContentSize().width / 2 : 0;

  auto* item = engine::create<HorizontalPickerItem>(animNode);
  item->addChild(content);
  // The next item's place and the limits are worked out from this size, so the content must have
  // its size before it is added.
  item->setContentSize(content->getContentSize());
  item->setPosition(end + itemSpacing + content->getContentSize().width / 2, Half(pickerHeight));
  pickerItems.push_back(item);
  clipNode->addChild(item);

  // The limits are for the first item's x, and hold if the strip has not moved since it was laid
  // out. Take three items 100 wide and a middle of 150: they stand at 60, 170 and 280, and `end`
  // is 220 when the third is added. The left limit is then 150 - 220 = -70, which is where the
  // first item stands when the third is in the middle.
  rightLimit = Middle();
  leftLimit = Middle() - end > 0 ? Middle() : Middle() - end;
}

void HorizontalPicker::AddDefaultItem(const std::string& text) {
  auto* content = engine::create<Node>();
  content->setContentSize(Size(Half(pickerWidth), pickerHeight));
  MOXFont* label = MOXFont::Create("main", kLabelHeight, text);
  label->MatchContentSizeToRealSize();
  label->setPosition(0, kLabelRise);
  content->addChild(label);
  if (auto* icon = engine::Sprite::fromFile("gfx/ui/icons/PieceSmall.png")) {
    icon->setScale(kIconScale);
    // Half of both widths to the left: a label 100 wide and an icon 40 wide, scaled to 20, give x
    // = -60.
    icon->setPosition(-(label->realSize.width + icon->getContentSize().width * kIconScale) / 2, 0);
    content->addChild(icon);
  }
  // The label is what pops; the icon is its sibling and keeps its size.
  AddItem(content, label);
}

bool HorizontalPicker::MoveBy(float dx, float* speedOut, bool ignoreLimits) {
  if (pickerItems.empty()) return false;
  const float x = pickerItems.front()->getPositionX();
  engine::log("Move %.0f - %.0f %.0f - %.0f", x, leftLimit, rightLimit, dx);
  if (!ignoreLimits) {
    // With limits of -70 and 150, a step of 20 from 100 is free and gives a speed of 30. From 140
    // it would end at 160, so the whole step is halved to 10 and the speed is 0. When limits are
    // ignored, `speedOut` is left as it was.
    const bool pastLimit = x + dx < leftLimit || x + dx > rightLimit;
    if (speedOut) *speedOut = pastLimit ? 0 : kFlingFactor * dx;
    if (pastLimit) dx /= 2;
  }
  for (Node* item : pickerItems) item->setPositionX(item->getPositionX() + dx);
  return true;
}

void HorizontalPicker::CentrizeItem() {
  if (pickerItems.empty()) return;
  // Of two items equally near, the first one wins.
  const auto nearest = std::ranges::min_element(
      pickerItems, {}, [this](const Node* item) { return std::abs(item->getPositionX() - Middle()); });
  // The pop waits for the length of the slide, so it starts as the item arrives.
  SlideTo(static_cast<int>(nearest - pickerItems.begin()), true);
  (*nearest)->AdditionalAnim(kSlideTime);
}

void HorizontalPicker::CentrizeItem(int index, bool skipEndCallback) {
  if (index < 0 || index >= std::ssize(pickerItems)) return;
  SlideTo(index, !skipEndCallback);
  // SlideTo has set the index by now, so the callback reads the new selection, though the items
  // have yet to move.
  CallCallback();
}

void HorizontalPicker::SlideTo(int index, bool reportArrival) {
  selectedIndex = index;
  // One shift for all, with the same time and easing, keeps the gaps between items during the
  // slide.
  const engine::Vec2 shift(Middle() - pickerItems[index]->getPositionX(), 0);
  for (Node* item : pickerItems) {
    auto move = act::moveTo(kSlideTime, item->getPosition() + shift, Ease::SineOut);
    // Only the first item carries the report; on each item it would call back once per item.
    if (reportArrival && item == pickerItems.front()) {
      move = act::sequence(std::move(move), act::call([this] { CallCallback(); }));
    }
    item->runAction(std::move(move));
  }
}

bool HorizontalPicker::OnTouchBegan(const Touch& touch) {
  if (!pickerEnabled || !IsPointInside(touch.location)) return false;
  touchActive = true;
  return true;
}

void HorizontalPicker::OnTouchMoved(const Touch& touch) { MoveBy(touch.delta().x, nullptr, false); }

void HorizontalPicker::OnTouchEnded(const Touch&) {
  // The flag is cleared before the strip is centred, and an end without an accepted start picks
  // nothing.
  if (std::exchange(touchActive, false)) CentrizeItem();
}
