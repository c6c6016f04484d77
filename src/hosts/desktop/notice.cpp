#include "hosts/desktop/notice.h"

#include <utf8.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/input/input_dispatcher.h"
#include "engine/stage.h"
#include "frontend/scene/layers_stack_child.h"
#include "frontend/scene/main_scene.h"
#include "ui/lang_manager.h"
#include "ui/layout/free_room.h"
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
// Around the icon and the words of a card that finds no free place with the margins above.
constexpr float kTightMargin = 12;
// A screen that leaves no card room clear of its buttons, as Settings do in a 4:3 window, may leave it a bar
// along the window's top edge, over its title: slim, with the path right below the words, and reaching past
// the edge, so that only its lower corners are round.
constexpr float kBarMargin = 6;
constexpr float kBarOverhang = 24;
// Its words and path each keep to a line up to this width, and the bar is as wide as they are.
constexpr float kBarWrapWidth = 960;
constexpr float kIconSize = 56;
constexpr float kShadowReach = 32;
constexpr int kTextHeight = 30;
constexpr int kDetailHeight = 26;
constexpr float kDetailGap = 6;
// No words on the card are smaller than the names of the main menu's tabs, which are as high in this font.
constexpr float kSmallestLetters = 24;
// A name too long for a line loses its middle to this, but keeps the extension, up to so many letters.
constexpr const char* kLeftOut = "…";
constexpr size_t kLongestExtension = 8;
// The widths at which the words may wrap, the first the most liked: fewer lines, a longer card. At 600 the
// feedback card, its path on one line, lies beside Settings' volume knob in a 4:3 window.
constexpr std::array<float, 4> kWrapWidths{760, 600, 560, 400};

// Design units in the window.
constexpr float kGap = 12;        // between the card and what the screen must leave in view
constexpr float kWindowGap = 24;  // between the card and the window's edges

constexpr int kScaleSearchSteps = 6;

constexpr engine::Color3 kGold{255, 201, 79};

// Seconds.
constexpr float kSlideTime = 0.25f;
// After it has slid away from a place, while the eye still takes the card to be there and a click may still
// be meant for it; longer when it went by itself, as a click that was on its way to it may still come.
constexpr float kAfterglowTime = 0.2f;
constexpr float kUnforeseenAfterglowTime = 0.6f;
// The longest pause between the clicks of a double or triple click: those after a click on the card are
// aimed at it too.
constexpr float kNextClickTime = 0.5f;
constexpr float kReadingTime = 8;
constexpr float kLongReadingTime = 30;  // for a path to copy, or a failure that asks for action
constexpr float kClockTurnTime = 2;
// That the screen keeps still before the card moves for it, so that it moves once after a screen slides in,
// rather than at each step; and the longest wait, for a screen that never keeps still.
constexpr float kRestTime = 0.15f;
constexpr float kLongestWait = 1;
// A screen that says it is still coming in is waited for as long, and no longer, lest a row that never
// builds keep the card where it covers what the player came for.
constexpr float kLongestEntrance = 4;

// The notice of the work that goes on, while it does.
struct Work {
  Message message;
  std::string detail;
};
std::optional<Work> work;

float ReadingTimeOf(Message message) {
  const bool asksMore = message == Message::FeedbackSaved || message == Message::FeedbackNotWritten ||
                        message == Message::PhotoNotStored || message == Message::SaveFailed ||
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
    case Message::FeedbackNotWritten:
    case Message::SaveFailed:
    case Message::SaveFailedAtClose:
    case Message::DiskFull:
    case Message::FolderLocked:
    case Message::FileLocked:
    case Message::DiskReadOnly:
    case Message::WriteRefused:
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

float WidthOf(MOXFont& label, const std::string& text) {
  label.SetString(text, true);
  return label.realSize.width;
}

// The name with as much of its middle left out as it takes to be no wider than `width` on the label, its
// extension kept.
std::string ShortenedInTheMiddle(const std::string& name, float width, MOXFont& label) {
  if (WidthOf(label, name) <= width) return name;
  std::string valid;
  utf8::replace_invalid(name.begin(), name.end(), std::back_inserter(valid), '?');
  const std::u32string letters = utf8::utf8to32(valid);
  const size_t dot = letters.rfind(U'.');
  const bool hasExtension =
      dot != std::u32string::npos && dot > 0 && letters.size() - dot <= kLongestExtension;
  const std::u32string extension = hasExtension ? letters.substr(dot) : U"";
  const std::u32string stem = letters.substr(0, letters.size() - extension.size());
  // With `kept` letters of the stem, the larger half from its start.
  const auto shortened = [&](size_t kept) {
    return utf8::utf32to8(stem.substr(0, kept - kept / 2)) + kLeftOut +
           utf8::utf32to8(stem.substr(stem.size() - kept / 2)) + utf8::utf32to8(extension);
  };
  size_t fits = 0;
  size_t fails = stem.size();
  while (fails - fits > 1) {
    const size_t middle = (fits + fails) / 2;
    (WidthOf(label, shortened(middle)) <= width ? fits : fails) = middle;
  }
  return shortened(fits);
}

// A path breaks after a slash, where a break cannot be taken for a space, and keeps every folder, as the
// player has to find it; only a part too long for a line of its own loses its middle.
std::string BrokenPath(const std::string& path, float width, MOXFont& label) {
  std::string lines;
  std::string line;
  for (size_t start = 0; start < path.size();) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash + 1;
    const std::string part = ShortenedInTheMiddle(path.substr(start, end - start), width, label);
    start = end;
    if (!line.empty() && WidthOf(label, line + part) > width) lines += std::exchange(line, "") + "\n";
    line += part;
  }
  return lines + line;
}

// A file's name or a path, never smaller than the words above it.
MOXFont* MakeDetail(const std::string& detail, float wrapWidth) {
  MOXFont* label = MOXFont::Create("main small", kDetailHeight, "", MOXFont::kLeft, MOXFont::kBottom);
  label->setColor(kGold);
  const bool isPath = detail.find('/') != std::string::npos;
  label->SetString(
      isPath ? BrokenPath(detail, wrapWidth, *label) : ShortenedInTheMiddle(detail, wrapWidth, *label), true);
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

ShownBoxes KeptInView() {
  const LayersStackChild* screen = ShownScreen();
  return screen ? screen->KeepInView() : ShownBoxes();
}

std::uint64_t SerialOf(const LayersStackChild* screen) { return screen ? screen->GetSerial() : 0; }

// The card keeps kWindowGap from the window's edges, since its place keeps kGap from all that is taken; the
// bar, from all but the top one.
ShownBoxes TakenRoom(Size window, bool openAtTop) {
  ShownBoxes taken = KeptInView();
  const float edge = kWindowGap - kGap;
  taken.insert(taken.end(), {Rect(0, 0, window.width, edge), Rect(0, 0, edge, window.height),
                             Rect(window.width - edge, 0, edge, window.height)});
  if (!openAtTop) taken.push_back(Rect(0, window.height - edge, window.width, edge));
  return taken;
}

void Log(const std::string& words, const std::string& detail) {
  engine::log("%s%s%s", words.c_str(), detail.empty() ? "" : " ", detail.c_str());
}

// Why a write failed, in the player's words, and the path to mend: a full disk asks for room, and what may
// not be written is named itself, so that the player need not guess which of the game's files it was.
struct Reason {
  Message message;
  std::string detail;
  std::string number;
};

Reason ReasonOf(const engine::files::WriteFailure& failure) {
  const bool isFolder = failure.path == failure.folder();
  switch (failure.error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // beyond the size that this process may write, which to the player is the same
      return {Message::DiskFull, engine::files::writablePath(), {}};
    case EROFS:
      return {Message::DiskReadOnly, failure.folder(), {}};
    case EACCES:
    case EPERM:
      return {isFolder ? Message::FolderLocked : Message::FileLocked, failure.path, {}};
    default:
      return {Message::WriteRefused, failure.path, failure.words()};
  }
}

Notice* Shown() {
  engine::Scene* scene = engine::stage().getScene();
  return scene ? dynamic_cast<Notice*>(scene->getChildByTag(kTag)) : nullptr;
}

}  // namespace

void Notice::Show(Message message, const std::string& detail, const std::string& number) {
  const std::string words = TextOf(message, number);
  Log(words, detail);
  Put(message, words, detail, false);
}

void Notice::ShowWriteFailure(Message message, const engine::files::WriteFailure& failure) {
  const Reason reason = ReasonOf(failure);
  const std::string words = TextOf(message, {}) + " " + TextOf(reason.message, reason.number);
  Log(words, reason.detail);
  Put(message, words, reason.detail, false);
}

void Notice::ShowWhileWorking(Message message, const std::string& detail, bool now) {
  const std::string words = TextOf(message, {});
  Log(words, detail);
  work = Work{message, detail};
  const Notice* shown = Shown();
  if (now || !shown || shown->working) Put(message, words, detail, true);
}

void Notice::EndWork() {
  work.reset();
  if (Notice* shown = Shown(); shown && shown->working) shown->Leave(kAfterglowTime);
}

void Notice::Put(Message message, const std::string& words, const std::string& detail, bool working) {
  engine::Scene* scene = engine::stage().getScene();
  if (!scene) return;
  if (Notice* shown = Shown()) shown->removeFromParent();

  auto* notice = engine::create<Notice>(message, words, detail, working);
  notice->setTag(kTag);
  scene->addChild(notice, INT_MAX);
  notice->Appear();
}

Notice::Notice(Message message, const std::string& words, const std::string& detail, bool working)
    : message(message), words(words), detail(detail), working(working) {
  setAnchor({0.5f, 0});
  Build(kWrapWidths[0], kMargin);
  scheduleUpdate();
  if (working) return;
  // Alone, so that a press on the card presses nothing under it.
  addTouchListener({.began =
                        [this](const engine::Touch& touch) {
                          const bool onCard = IsAimedAt(touch.location);
                          Leave(kAfterglowTime);
                          if (onCard) {
                            for (Trace& trace : traces)
                              trace.until = std::max(trace.until, clock + kNextClickTime);
                          }
                          return onCard;
                        },
                    .alone = true});
}

void Notice::Build(float wrapWidth, float margin) {
  removeAllChildren();
  MOXFont* text = MakeLabel(words, wrapWidth);
  MOXFont* path = MakeDetail(detail, wrapWidth);
  const float lineGap = atTop ? 0 : kDetailGap;
  const Size lines{std::max(text->realSize.width, path->realSize.width),
                   HeightOf(*text) + (detail.empty() ? 0 : lineGap + HeightOf(*path))};
  // The bar is slim, not narrow.
  const float side = atTop ? kTightMargin : margin;
  const float left = 2 * side + kIconSize;
  const float overhang = atTop ? kBarOverhang : 0;
  const Size card{left + lines.width + side, std::max(lines.height, kIconSize) + 2 * margin + overhang};
  setContentSize(card);
  const float middle = (card.height - overhang) / 2;  // of the part in the window

  addChild(MakePlate("gfx/ui/Shadow", card, kShadowReach));
  addChild(MakePlate("gfx/ui/Panel", card, 0));
  if (Sprite* icon = Sprite::fromFile(engine::format("gfx/ui/icons/%s.png", IconOf(message)))) {
    icon->setScale(kIconSize / icon->getContentSize().width);
    icon->setColor(kGold);
    icon->setPosition(side + kIconSize / 2, middle);
    if (working) icon->runAction(act::repeatForever(act::rotateBy(kClockTurnTime, 360)));
    addChild(icon);
  }
  text->setPosition(left, middle + lines.height / 2);
  path->setPosition(left, middle - lines.height / 2);
  addChild(text);
  addChild(path);
}

float Notice::SmallestLetters() const {
  return detail.empty() ? kTextHeight : std::min(kTextHeight, kDetailHeight);
}

// Of the shapes, the one that is free at the largest letters; where none is free even at the smallest
// scale, the same with tight margins, and then the bar, and then the one that covers least there, a button
// only where it must.
void Notice::Place() {
  const Size window = engine::windowSize();
  const LayersStackChild* screen = ShownScreen();
  const FreeRoom room = RoomOver(screen, TakenRoom(window, false));
  struct Fit {
    float wrapWidth = 0;
    float margin = 0;
    float scale = 0;
    FreeRoom::Spot spot;
    float letters = 0;
    bool atTop = false;
  };
  std::optional<Fit> best;
  atTop = false;
  for (const float margin : {kMargin, kTightMargin}) {
    if (best && best->spot.coveredCells == 0) break;
    for (const float wrapWidth : kWrapWidths) {
      Build(wrapWidth, margin);
      const Size card = getContentSize();
      const auto find = [&](float scale) {
        const Size reach(card.width * scale + 2 * kGap, card.height * scale + 2 * kGap);
        return room.Find(reach, {window.width / 2, kWindowGap + card.height * scale / 2});
      };
      const std::optional<FreeRoom::ScaledSpot> found =
          FreeRoom::FindLargest(find, kSmallestLetters / SmallestLetters(), 1, kScaleSearchSteps);
      if (!found) continue;
      const Fit fit{wrapWidth, margin, found->scale, found->spot, found->scale * SmallestLetters()};
      if (!best || FreeRoom::IsBetter(fit.spot, fit.letters, best->spot, best->letters)) best = fit;
    }
  }
  if (!best || best->spot.coveredCells > 0) {
    const FreeRoom openAtTop = RoomOver(screen, TakenRoom(window, true));
    atTop = true;
    Build(kBarWrapWidth, kBarMargin);
    const Size card = getContentSize();
    // In the middle of the top edge, with the overhang beyond it.
    const auto find = [&](float scale) -> std::optional<FreeRoom::Spot> {
      const Size shown(card.width * scale, (card.height - kBarOverhang) * scale);
      if (shown.width + 2 * kWindowGap > window.width) return std::nullopt;
      const Rect reach(window.width / 2 - shown.width / 2 - kGap, window.height - shown.height - kGap,
                       shown.width + 2 * kGap, shown.height + kGap);
      FreeRoom::Spot spot = openAtTop.At(reach);
      spot.center = {window.width / 2, window.height - shown.height + card.height * scale / 2};
      return spot;
    };
    const std::optional<FreeRoom::ScaledSpot> found =
        FreeRoom::FindLargest(find, kSmallestLetters / SmallestLetters(), 1, kScaleSearchSteps);
    if (found) {
      const Fit fit{kBarWrapWidth, kBarMargin, found->scale, found->spot, found->scale * SmallestLetters(),
                    true};
      if (!best || FreeRoom::IsBetter(fit.spot, fit.letters, best->spot, best->letters)) best = fit;
    }
  }

  atTop = best && best->atTop;
  Build(best ? best->wrapWidth : kWrapWidths[0], best ? best->margin : kMargin);
  const float scale = best ? best->scale : 1;
  setScale(scale);
  const Size shown(getContentSize().width * scale, getContentSize().height * scale);
  const Vec2 center = best ? best->spot.center : Vec2(window.width / 2, kWindowGap + shown.height / 2);
  place = Rect(center - Vec2(shown.width / 2, shown.height / 2), shown);
  placedOver = SerialOf(ShownScreen());
  free = best && best->spot.coveredCells == 0;
}

void Notice::update(float dt) {
  clock += dt;
  std::erase_if(traces, [this](const Trace& trace) { return trace.until <= clock; });
  if (leaving) {
    if (hidden && traces.empty()) Go();
    return;
  }
  // A pointer that rests on the card may be about to click it: the card stays under it, and is being read.
  const bool pointedAt = IsPointedAt();
  if (!working && !pointedAt && (readFor += dt) >= ReadingTimeOf(message))
    return Leave(kUnforeseenAfterglowTime);
  if (sliding) return;

  ShownBoxes kept = KeptInView();
  const std::uint64_t screen = SerialOf(ShownScreen());
  const bool still = kept == seen && screen == seenOver;
  stillFor = still ? stillFor + dt : 0;
  seen = std::move(kept);
  seenOver = screen;
  if (!IsOutOfPlace()) {
    waitedFor = 0;
    enteringFor = 0;
    return;
  }
  const LayersStackChild* shown = ShownScreen();
  if (shown && shown->IsComingIn() && enteringFor < kLongestEntrance) {
    enteringFor += dt;
    waitedFor = 0;
    return;
  }
  waitedFor += dt;
  if (pointedAt || (stillFor < kRestTime && waitedFor < kLongestWait)) return;
  waitedFor = 0;
  enteringFor = 0;
  LeaveTrace(kUnforeseenAfterglowTime);
  Place();
  SlideTo(RestingPosition());
}

bool Notice::IsAimedAt(Vec2 point) const {
  if (contains(point) || (!leaving && place.contains(point))) return true;
  return std::ranges::any_of(traces, [point](const Trace& trace) { return trace.box.contains(point); });
}

bool Notice::IsPointedAt() const {
  const std::optional<Vec2> pointer = engine::stage().input().pointer();
  return pointer && contains(*pointer);
}

void Notice::LeaveTrace(float afterglow) {
  const float until = clock + kSlideTime + afterglow;
  traces.push_back({getWorldBox(), until});
  // Where it was going, which the eye may have run ahead to.
  if (place != traces.back().box) traces.push_back({place, until});
}

// A place that covered something already stays until another screen comes.
bool Notice::IsOutOfPlace() const {
  if (seenOver != placedOver) return true;
  return free && std::ranges::any_of(seen, [this](const Rect& box) { return box.intersects(place); });
}

Vec2 Notice::RestingPosition() const { return {place.center().x, place.y}; }

// Below the window, or above it for the bar.
Vec2 Notice::HiddenPosition() const {
  const float y = atTop ? engine::windowSize().height + kShadowReach * getScale()
                        : -(getContentSize().height + kShadowReach) * getScale();
  return {getPositionX(), y};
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
}

void Notice::Leave(float afterglow) {
  if (std::exchange(leaving, true)) return;
  LeaveTrace(afterglow);
  stopAllActions();
  sliding = false;
  runAction(act::sequence(act::moveTo(kSlideTime, HiddenPosition(), Ease::QuadIn),
                          act::call([this] { hidden = true; })));
}

void Notice::Go() {
  removeFromParent();
  if (work && !working) Put(work->message, TextOf(work->message, {}), work->detail, true);
}
