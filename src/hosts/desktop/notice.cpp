#include "hosts/desktop/notice.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/stage.h"
#include "frontend/scene/layers_stack_child.h"
#include "frontend/scene/main_scene.h"
#include "level/free_room.h"
#include "level/tutorial_layer.h"
#include "ui/lang_manager.h"
#include "ui/layout/shown_boxes.h"
#include "ui/mox_helpers.h"
#include "ui/text/mox_font.h"
#include "ui/widgets/resizeable_sprite.h"

using engine::Ease;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using Message = Notice::Message;
namespace act = engine::act;

namespace {

constexpr int kTag = 600;

// Design units, on the card at scale 1.
constexpr float kMargin = 24;
constexpr float kIconSize = 56;
constexpr float kShadowReach = 32;
constexpr int kTextHeight = 30;
constexpr int kDetailHeight = 26;
constexpr float kDetailGap = 6;
// The widths at which the words may wrap, the first the most liked: fewer lines, a longer card.
constexpr std::array<float, 3> kWrapWidths{760, 560, 400};

// Design units in the window.
constexpr float kGap = 12;        // between the card and what the screen must leave in view
constexpr float kWindowGap = 24;  // between the card and the window's edges

// Where a screen leaves little room, the card is made smaller, down to this.
constexpr float kSmallestScale = 0.6f;
constexpr int kScaleSearchSteps = 6;

constexpr engine::Color3 kGold{255, 201, 79};

// Seconds.
constexpr float kSlideTime = 0.25f;
constexpr float kReadingTime = 8;
constexpr float kLongReadingTime = 30;  // for a path to copy, or a failure that asks for action
constexpr float kClockTurnTime = 2;

// The notice of the work that goes on, while it does.
struct Work {
  Message message;
  std::string detail;
};
std::optional<Work> work;

float ReadingTimeOf(Message message) {
  const bool asksMore = message == Message::FeedbackSaved || message == Message::SaveFailed ||
                        message == Message::SaveFailedAtClose;
  return asksMore ? kLongReadingTime : kReadingTime;
}

std::string TextOf(Message message, const std::string& number) {
  std::string text = LangManager::GetInstance()->GetWord(LangManager::RowKey(static_cast<int>(message)));
  MOXHelpers::ReplaceString(text, "%1", number);
  return text;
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
    case Message::MakingPuzzle:
      return "clock";
    case Message::NoPicture:
    case Message::PhotoMissing:
    case Message::PhotoIsAFolder:
    case Message::PhotoUnreadable:
    case Message::PhotoEmpty:
    case Message::PhotoCutShort:
    case Message::PhotoTooLong:
    case Message::PhotoTooManyPixels:
    case Message::PhotoFileTooLarge:
    case Message::PhotoNotStored:
    case Message::SaveFailed:
    case Message::SaveFailedAtClose:
    case Message::NoPhotoNumberLeft:
      break;
  }
  return "warning";
}

MOXFont* MakeLabel(const std::string& text, float wrapWidth) {
  MOXFont* label = MOXFont::Create("main small", kTextHeight, "", MOXFont::kLeft, MOXFont::kTop);
  label->SetWidth(static_cast<int>(wrapWidth));
  label->SetString(text);
  return label;
}

// A long path is made smaller, since a break would read as a space.
MOXFont* MakeDetail(const std::string& text, float wrapWidth) {
  MOXFont* label = MOXFont::Create("main small", kDetailHeight, text, MOXFont::kLeft, MOXFont::kBottom);
  label->setScale(wrapWidth / std::max(wrapWidth, label->realSize.width));
  label->setColor(kGold);
  return label;
}

float HeightOf(const MOXFont& label) {
  return label.realSize.height + static_cast<float>(label.GetLineSpacing() * (label.linesCount - 1));
}

engine::Node* MakePlate(const char* picture, Size card, float reach) {
  Sprite* plate = ResizeableSprite::resizeableSpriteWithFile(
      picture, card.width + 2 * reach, card.height + 2 * reach, ResizeableSprite::kStretch);
  plate->setPosition(card.width / 2, card.height / 2);
  return plate;
}

// The screen on top of the main scene's stack, or the one below it while the top one closes.
const LayersStackChild* ShownScreen() {
  const MainScene* scene = MainScene::instance;
  if (!scene) return nullptr;
  const auto* screen = dynamic_cast<const LayersStackChild*>(scene->GetLastLayer());
  if (screen && screen->IsMarkedForClose())
    screen = dynamic_cast<const LayersStackChild*>(scene->GetPrelastLayer());
  return screen;
}

// What the screen must leave in view, and a hint over it.
ShownBoxes KeptInView() {
  ShownBoxes kept;
  if (const LayersStackChild* screen = ShownScreen()) kept = screen->KeepInView();
  if (!MainScene::instance || !MainScene::instance->tutorialLayer) return kept;
  const ShownBoxes hint = MainScene::instance->tutorialLayer->Shown();
  kept.insert(kept.end(), hint.begin(), hint.end());
  return kept;
}

// The card keeps kWindowGap from the window's edges, since its place keeps kGap from all that is taken.
ShownBoxes TakenRoom(Size window) {
  ShownBoxes taken = KeptInView();
  const float edge = kWindowGap - kGap;
  taken.insert(taken.end(),
               {Rect(0, 0, window.width, edge), Rect(0, window.height - edge, window.width, edge),
                Rect(0, 0, edge, window.height), Rect(window.width - edge, 0, edge, window.height)});
  return taken;
}

void Log(Message message, const std::string& detail, const std::string& number) {
  engine::log("%s%s%s", TextOf(message, number).c_str(), detail.empty() ? "" : " ", detail.c_str());
}

Notice* Shown() {
  engine::Scene* scene = engine::stage().getScene();
  return scene ? dynamic_cast<Notice*>(scene->getChildByTag(kTag)) : nullptr;
}

}  // namespace

void Notice::Show(Message message, const std::string& detail, const std::string& number) {
  Log(message, detail, number);
  Put(message, detail, number, false);
}

void Notice::ShowWhileWorking(Message message, const std::string& detail, bool now) {
  Log(message, detail, {});
  work = Work{message, detail};
  const Notice* shown = Shown();
  if (now || !shown || shown->working) Put(message, detail, {}, true);
}

void Notice::EndWork() {
  work.reset();
  if (Notice* shown = Shown(); shown && shown->working) shown->Leave();
}

void Notice::Put(Message message, const std::string& detail, const std::string& number, bool working) {
  engine::Scene* scene = engine::stage().getScene();
  if (!scene) return;
  if (Notice* shown = Shown()) shown->removeFromParent();

  auto* notice = engine::create<Notice>(message, detail, number, working);
  notice->setTag(kTag);
  scene->addChild(notice, INT_MAX);
  notice->Appear();
}

Notice::Notice(Message message, const std::string& detail, const std::string& number, bool working)
    : message(message), detail(detail), number(number), working(working) {
  setAnchor({0.5f, 0});
  Build(kWrapWidths[0]);
  scheduleUpdate();
  if (working) return;
  // Alone, so that a press on the card presses nothing under it.
  addTouchListener({.began =
                        [this](const engine::Touch& touch) {
                          Leave();
                          return contains(touch.location);
                        },
                    .alone = true});
}

void Notice::Build(float wrapWidth) {
  removeAllChildren();
  MOXFont* text = MakeLabel(TextOf(message, number), wrapWidth);
  MOXFont* path = MakeDetail(detail, wrapWidth);
  detailScale = path->getScale();
  const Size words{std::max(text->realSize.width, path->realSize.width * detailScale),
                   HeightOf(*text) + (detail.empty() ? 0 : kDetailGap + kDetailHeight * detailScale)};
  const float left = 2 * kMargin + kIconSize;
  const Size card{left + words.width + kMargin, std::max(words.height, kIconSize) + 2 * kMargin};
  setContentSize(card);

  addChild(MakePlate("gfx/ui/Shadow", card, kShadowReach));
  addChild(MakePlate("gfx/ui/Panel", card, 0));
  if (Sprite* icon = Sprite::fromFile(engine::format("gfx/ui/icons/%s.png", IconOf(message)))) {
    icon->setScale(kIconSize / icon->getContentSize().width);
    icon->setColor(kGold);
    icon->setPosition(kMargin + kIconSize / 2, card.height / 2);
    if (working) icon->runAction(act::repeatForever(act::rotateBy(kClockTurnTime, 360)));
    addChild(icon);
  }
  text->setPosition(left, (card.height + words.height) / 2);
  path->setPosition(left, (card.height - words.height) / 2);
  addChild(text);
  addChild(path);
}

float Notice::SmallestLetters() const {
  return detail.empty() ? kTextHeight : std::min<float>(kTextHeight, kDetailHeight * detailScale);
}

// Of the shapes, the one that is free at the largest letters; where none is free even at the smallest
// scale, the one that covers least there.
void Notice::Place() {
  const Size window = engine::windowSize();
  const FreeRoom room(window, TakenRoom(window));
  struct Fit {
    float wrapWidth = 0;
    float scale = 0;
    FreeRoom::Spot spot;
    float letters = 0;
  };
  std::optional<Fit> best;
  for (const float wrapWidth : kWrapWidths) {
    Build(wrapWidth);
    const Size card = getContentSize();
    const auto find = [&](float scale) {
      const Size reach(card.width * scale + 2 * kGap, card.height * scale + 2 * kGap);
      return room.Find(reach, {window.width / 2, kWindowGap + card.height * scale / 2});
    };
    const std::optional<FreeRoom::ScaledSpot> found =
        FreeRoom::FindLargest(find, kSmallestScale, 1, kScaleSearchSteps);
    if (!found) continue;
    const Fit fit{wrapWidth, found->scale, found->spot, found->scale * SmallestLetters()};
    if (!best || FreeRoom::IsBetter(fit.spot, fit.letters, best->spot, best->letters)) best = fit;
  }

  Build(best ? best->wrapWidth : kWrapWidths[0]);
  const float scale = best ? best->scale : 1;
  setScale(scale);
  const Size shown(getContentSize().width * scale, getContentSize().height * scale);
  const Vec2 center = best ? best->spot.center : Vec2(window.width / 2, kWindowGap + shown.height / 2);
  place = Rect(center - Vec2(shown.width / 2, shown.height / 2), shown);
  placedOver = ShownScreen();
  free = best && best->spot.coveredCells == 0;
}

// A place that covered something already stays until another screen comes.
void Notice::update(float /*dt*/) {
  if (leaving || sliding) return;
  if (ShownScreen() == placedOver) {
    if (!free) return;
    const ShownBoxes kept = KeptInView();
    if (std::ranges::none_of(kept, [this](const Rect& box) { return box.intersects(place); })) return;
  }
  Place();
  SlideTo(RestingPosition());
}

Vec2 Notice::RestingPosition() const { return {place.center().x, place.y}; }

Vec2 Notice::HiddenPosition() const {
  return {getPositionX(), -(getContentSize().height + kShadowReach) * getScale()};
}

void Notice::SlideTo(Vec2 position) {
  sliding = true;
  runAction(act::sequence(act::moveTo(kSlideTime, position, Ease::QuadOut),
                          act::call([this] { sliding = false; })));
}

void Notice::Appear() {
  Place();
  // Below its place, out of the window.
  setPosition(RestingPosition().x, HiddenPosition().y);
  SlideTo(RestingPosition());
  if (!working) runAfter(ReadingTimeOf(message), [this] { Leave(); });
}

void Notice::Leave() {
  if (std::exchange(leaving, true)) return;
  stopAllActions();
  runAction(act::sequence(act::moveTo(kSlideTime, HiddenPosition(), Ease::QuadIn), act::call([this] {
                            removeFromParent();
                            if (work && !working) Put(work->message, work->detail, {}, true);
                          })));
}
