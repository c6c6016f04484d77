#include "hosts/desktop/notice.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/base/log.h"
#include "engine/stage.h"
#include "ui/lang_manager.h"
#include "ui/text/mox_font.h"
#include "ui/widgets/resizeable_sprite.h"

using engine::Ease;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using Message = Notice::Message;
namespace act = engine::act;

namespace {

constexpr int kTag = 600;

// Design units.
constexpr float kMargin = 24;
constexpr float kIconSize = 56;
constexpr float kShadowReach = 32;
constexpr float kTextWidth = 760;
constexpr int kTextHeight = 30;
constexpr int kDetailHeight = 26;
constexpr float kDetailGap = 6;

constexpr engine::Color3 kGold{255, 201, 79};

// Seconds.
constexpr float kSlideTime = 0.25f;
constexpr float kReadingTime = 8;
constexpr float kLongReadingTime = 30;  // for a path to copy, or a failure that asks for action

float ReadingTimeOf(Message message) {
  const bool asksMore = message == Message::FeedbackSaved || message == Message::SaveFailed ||
                        message == Message::SaveFailedAtClose;
  return asksMore ? kLongReadingTime : kReadingTime;
}

std::string TextOf(Message message) {
  return LangManager::GetInstance()->GetWord(LangManager::RowKey(static_cast<int>(message)));
}

const char* IconOf(Message message) {
  switch (message) {
    case Message::NoLogin:
      return "friends";
    case Message::NoVideo:
      return "video";
    case Message::FeedbackSaved:
      return "feedback";
    case Message::DropPhoto:
    case Message::PhotoAdded:
      return "camera";
    case Message::NoPicture:
    case Message::PhotoNotStored:
    case Message::SaveFailed:
    case Message::SaveFailedAtClose:
    case Message::NoPhotoNumberLeft:
      break;
  }
  return "warning";
}

MOXFont* MakeLabel(const std::string& text, int height, int verticalAlign) {
  MOXFont* label = MOXFont::Create("main small", height, "", MOXFont::kLeft, verticalAlign);
  label->SetWidth(static_cast<int>(kTextWidth));
  label->SetString(text);
  return label;
}

// A long path is made smaller, since a break would read as a space.
MOXFont* MakeDetail(const std::string& text) {
  MOXFont* label = MOXFont::Create("main small", kDetailHeight, text, MOXFont::kLeft, MOXFont::kBottom);
  label->setScale(kTextWidth / std::max(kTextWidth, label->realSize.width));
  label->setColor(kGold);
  return label;
}

engine::Node* MakePlate(const char* picture, Size card, float reach) {
  Sprite* plate = ResizeableSprite::resizeableSpriteWithFile(
      picture, card.width + 2 * reach, card.height + 2 * reach, ResizeableSprite::kStretch);
  plate->setPosition(card.width / 2, card.height / 2);
  return plate;
}

}  // namespace

void Notice::Show(Message message, const std::string& detail) {
  engine::log("%s%s%s", TextOf(message).c_str(), detail.empty() ? "" : " ", detail.c_str());
  engine::Scene* scene = engine::stage().getScene();
  if (!scene) return;
  if (Node* shown = scene->getChildByTag(kTag)) shown->removeFromParent();

  auto* notice = engine::create<Notice>(message, detail);
  notice->setTag(kTag);
  scene->addChild(notice, INT_MAX);
  notice->Appear(ReadingTimeOf(message));
}

Notice::Notice(Message message, const std::string& detail) {
  MOXFont* text = MakeLabel(TextOf(message), kTextHeight, MOXFont::kTop);
  MOXFont* path = MakeDetail(detail);
  const Size words{std::max(text->realSize.width, path->realSize.width * path->getScale()),
                   text->realSize.height + (detail.empty() ? 0 : kDetailGap + kDetailHeight)};
  const float left = 2 * kMargin + kIconSize;
  const Size card{left + words.width + kMargin, std::max(words.height, kIconSize) + 2 * kMargin};
  setContentSize(card);
  setAnchor({0.5f, 0});

  addChild(MakePlate("gfx/ui/Shadow", card, kShadowReach));
  addChild(MakePlate("gfx/ui/Panel", card, 0));
  if (Sprite* icon = Sprite::fromFile(engine::format("gfx/ui/icons/%s.png", IconOf(message)))) {
    icon->setScale(kIconSize / icon->getContentSize().width);
    icon->setColor(kGold);
    icon->setPosition(kMargin + kIconSize / 2, card.height / 2);
    addChild(icon);
  }
  text->setPosition(left, (card.height + words.height) / 2);
  path->setPosition(left, (card.height - words.height) / 2);
  addChild(text);
  addChild(path);

  // Alone, so that a press on the card presses nothing under it.
  addTouchListener({.began =
                        [this](const engine::Touch& touch) {
                          Leave();
                          return contains(touch.location);
                        },
                    .alone = true});
}

Vec2 Notice::HiddenPosition() const {
  return {engine::windowSize().width / 2, -getContentSize().height - kShadowReach};
}

void Notice::Appear(float seconds) {
  setPosition(HiddenPosition());
  runAction(act::moveTo(kSlideTime, {getPositionX(), kMargin}, Ease::QuadOut));
  runAfter(seconds, [this] { Leave(); });
}

void Notice::Leave() {
  if (std::exchange(leaving, true)) return;
  stopAllActions();
  runAction(act::sequence(act::moveTo(kSlideTime, HiddenPosition(), Ease::QuadIn), act::removeSelf()));
}
