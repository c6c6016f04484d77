// What screens do with a built layout: its items by handle, touches, and fitting the window.

#include "ui/layout/mox_layout.h"

#include <algorithm>

#include "engine/base/log.h"

using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using engine::windowSize;

namespace {

constexpr float kBarSteps = 5;

}  // namespace

MOXLayout::~MOXLayout() { engine::log("Layout destructor %s", layoutName.c_str()); }

Node* MOXLayout::GetLayoutItem(const std::string& handle) const {
  const auto found = handles.find(handle);
  return found != handles.end() ? found->second : nullptr;
}

void MOXLayout::SetItemVisible(const std::string& handle, bool value) {
  if (Node* item = GetLayoutItem(handle)) item->setVisible(value);
}

MOXLayoutLabel* MOXLayout::SetString(const std::string& handle, const std::string& text) {
  MOXLayoutLabel* label = GetLabel(handle);
  if (label) label->SetString(text);
  return label;
}

void MOXLayout::UpdateStrings() {
  for (Node* item : items) {
    if (auto* label = dynamic_cast<MOXLayoutLabel*>(item)) label->ShowRow();
  }
}

MOXLayoutButton* MOXLayout::SetButtonCallback(const std::string& handle, MOXLayoutButton::Callback callback) {
  MOXLayoutButton* button = GetButton(handle);
  if (button) button->callback = std::move(callback);
  return button;
}

void MOXLayout::ReplaceSprite(const std::string& handle, const std::string& fileName, float width,
                              float height, bool scaleUp) {
  if (Get<Sprite>(handle)) ReplaceSprite(handle, Sprite::fromFile(fileName), width, height, scaleUp);
}

void MOXLayout::ReplaceSprite(const std::string& handle, Sprite* picture, float width, float height,
                              bool scaleUp) {
  auto* item = Get<Sprite>(handle);
  if (!item || !picture) return;
  const engine::Rect rect = picture->getTextureRect();
  if (rect.width <= 0 || rect.height <= 0) return;

  if (width <= 0 || height <= 0) {
    width = item->getContentSize().width * item->getScaleX();
    height = item->getContentSize().height * item->getScaleY();
  }
  item->setTexture(picture->getTexture());
  item->setTextureRect(rect);
  const bool smallerThanBox = width > rect.width && height > rect.height;
  if (scaleUp || !smallerThanBox) item->setScale(std::min(width / rect.width, height / rect.height));
}

MOXLayoutProgressBar* MOXLayout::SetBarValue(const std::string& handle, float value, bool colorize) {
  auto* bar = Get<MOXLayoutProgressBar>(handle);
  if (!bar) return nullptr;
  if (value == bar->shownValue) bar->ShowFraction(value);
  bar->targetValue = value;
  bar->step = (value - bar->shownValue) / kBarSteps;
  if (colorize) bar->Colorize();
  return bar;
}

bool MOXLayout::OnTouchBegan(Vec2 point) {
  bool taken = false;
  for (MOXLayoutButton* button : buttons) {
    const bool hit = button->IsHit(point);
    if (!button->checkable) {
      button->SetPressed(hit);
      taken = taken || hit;
    } else if (hit) {
      button->SetChecked(!button->checked);
      button->Fire();
      return true;
    }
  }
  return taken;
}

bool MOXLayout::OnTouchMoved(Vec2 point) {
  for (MOXLayoutButton* button : buttons) {
    if (!button->checkable && button->pressed && !button->IsHit(point)) button->SetPressed(false);
  }
  return true;
}

bool MOXLayout::OnTouchEnded(Vec2 /*point*/) {
  // A button that the finger has left was released by the moves.
  for (MOXLayoutButton* button : buttons) {
    if (button->checkable || !button->pressed) continue;
    button->SetPressed(false);
    button->Fire();
    return true;
  }
  return false;
}

void MOXLayout::OnTouchCancelled() {
  for (MOXLayoutButton* button : buttons) button->SetPressed(false);
}

void MOXLayout::SnapToCenter(const std::string& handle) {
  if (Node* item = GetLayoutItem(handle)) item->setPosition(windowSize().center());
}

void MOXLayout::SnapToTop(const std::string& handle) {
  if (Node* item = GetLayoutItem(handle)) item->setPosition(windowSize().width / 2, windowSize().height);
}

void MOXLayout::SnapToBottom(const std::string& handle) {
  if (Node* item = GetLayoutItem(handle)) item->setPosition(windowSize().width / 2, 0);
}

void MOXLayout::SnapToLeft(const std::string& handle) {
  if (Node* item = GetLayoutItem(handle)) item->setPositionX(0);
}

void MOXLayout::SnapToRight(const std::string& handle) {
  if (Node* item = GetLayoutItem(handle)) item->setPositionX(windowSize().width);
}

void MOXLayout::RescaleForResolution(const std::string& handle, Vec2 factors) {
  if (Node* item = GetLayoutItem(handle)) {
    item->setScale(item->getScaleX() * factors.x, item->getScaleY() * factors.y);
  }
}

void MOXLayout::RescaleForResolution(const std::string& handle, float factor) {
  RescaleForResolution(handle, {factor, factor});
}

void MOXLayout::RepositionForResolution(const std::string& handle, Vec2 factors) {
  const Node* item = GetLayoutItem(handle);
  if (!item) return;
  const Size size = item->getContentSize();
  for (Node* child : item->getChildren()) {
    child->setPosition(factors.x * child->getPositionX() - (factors.x - 1) * size.width,
                       factors.y * child->getPositionY() - (factors.y - 1) * size.height / 2);
  }
}

void MOXLayout::RepositionForResolution(Vec2 factors) {
  for (Node* child : getChildren()) {
    child->setPosition(factors.x * child->getPositionX(), factors.y * child->getPositionY());
  }
}

void MOXLayout::AddPositionXY(const std::string& handle, float x, float y) {
  if (Node* item = GetLayoutItem(handle)) item->setPosition(item->getPosition() + Vec2(x, y));
}

void MOXLayout::SetSizeByLevelItem(const std::string& handle) {
  Node* item = GetLayoutItem(handle);
  if (!item) return;
  setContentSize(item->getContentSize());
  item->setPosition(0, 0);
}

void MOXLayout::setOpacity(uint8_t value) {
  Node::setOpacity(value);
  for (Node* item : items) item->setOpacity(value);
}
