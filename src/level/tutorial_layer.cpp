#include "level/tutorial_layer.h"

#include <utf8.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "frontend/dialogs/preview_dialog.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/pack_info_layer.h"
#include "frontend/menu/rows/packs_row_node.h"
#include "frontend/menu/tabs/menu_main_layer.h"
#include "frontend/menu/tiles/pack_face_node.h"
#include "frontend/menu/tiles/pack_info_item.h"
#include "frontend/scene/main_scene.h"
#include "level/framed_pic.h"
#include "level/level_layer.h"
#include "level/puzzle_region.h"
#include "ui/layout/free_room.h"
#include "ui/layout/mox_layout.h"
#include "ui/layout/shown_boxes.h"
#include "ui/text/mox_font.h"

using engine::Ease;
using engine::Node;
using engine::Rect;
using engine::Vec2;
namespace act = engine::act;

namespace {

using Targets = std::vector<engine::Ref<Node>>;
using Boxes = ShownBoxes;

constexpr float kDriftTime = 1.25f;
constexpr Vec2 kDrift{10, 3};
constexpr float kBlinkTime = 0.5f;
constexpr float kFadeTime = 0.25f;
constexpr float kSlideTime = 2;
constexpr float kRockTime = 0.25f;
constexpr float kRockAngle = 10;
constexpr float kRockReach = 0.1f;   // of the turning picture's size, how far its rocking reaches out
constexpr float kLowestPiece = 200;  // in the window

// The cloud keeps this far from what it leaves in view and from the window's edges. To find room it
// shrinks, but its words stay as high as the main menu's tab names, which a player reads at a glance.
constexpr float kCloudGap = 6;
constexpr float kReadableWords = MainMenu::kTabNameHeight;
// A line that holds fewer letters than this breaks after every word or two, and the cloud no longer reads
// as sentences. A narrow cloud sets its words smaller and itself larger, by this step of their height, to
// hold more.
constexpr float kSentenceLetters = 18;
constexpr int kWordStep = 2;
// The layout's cloud is wide. These suit other rooms, such as the one beside a photograph in a narrow
// window, each with the width that its words wrap at and the room that it leaves them.
struct CloudPicture {
  const char* file;
  int wrapWidth;
  engine::Size words;
};
constexpr std::array kOtherClouds{
    CloudPicture{"gfx/ui/CloudRound.png", 286, {290, 170}},
    CloudPicture{"gfx/ui/CloudFlat.png", 456, {460, 68}},
    CloudPicture{"gfx/ui/CloudTall.png", 168, {172, 270}},
};
constexpr engine::Size kWideWords{420, 120};

constexpr float kHandMargin = 4;  // between a hand and the window's edges
// The turning picture's arrow circles the piece, and the hand points at it from outside. At scale 1 what
// the picture shows begins this far from the arrow's middle, inside the arrow's shadow; the picture is
// scaled to the piece, within these bounds.
constexpr float kTurnRing = 36;
constexpr float kRingGap = 2;
constexpr float kSmallestTurnHand = 0.6f;
constexpr float kLargestTurnHand = 1.25f;

// Turns of a hand about its fingertip, clockwise, in the order tried: the first that keeps the whole
// picture in the window wins. The tap picture's hand lies below right, the turning one's to the right.
constexpr std::array<float, 4> kTapTurns{0, 90, -90, 180};
constexpr std::array<float, 4> kTurningTurns{0, 180, 90, -90};

// The drag hand's way is found to this many halvings where it ends at the window's edge, and the cloud
// keeps clear of the hand at this many points of it.
constexpr int kReachSteps = 10;
constexpr int kWayPoints = 16;
// Where no one turn suits both ends of its way, the drag hand turns on a stretch of it of whole eighths.
constexpr int kTurnParts = 8;

Vec2 CenterOf(const Node* node) { return node->toWorld(node->getContentSize().center()); }

bool IsInWindow(const Node* node) {
  return node->isVisible() && Rect({}, engine::windowSize()).contains(CenterOf(node));
}

Node* ScreenOf(int kind) {
  const MainScene& scene = *MainScene::instance;
  if (kind == TutorialLayer::kPickPack) return scene.mainMenu;
  if (kind == TutorialLayer::kPickPicture) return scene.packInfoLayer;
  if (kind == TutorialLayer::kPickPieces) return scene.previewDialog;
  return scene.levelLayer;
}

// The faces of the packs in the rows, or with `all` also those that lead elsewhere, such as to the shop.
Targets PackFaces(const MainMenu& menu, bool all = false) {
  Targets faces;
  if (!menu.mainLayer) return faces;
  for (const MenuRow* row : menu.mainLayer->GetListedRows()) {
    const auto* packs = dynamic_cast<const PacksRowNode*>(row);
    if (!packs) continue;
    for (PackFaceNode* face : packs->GetFaces()) {
      if (all || face->GetSpecial() == eRowItemSpecial::None) faces.emplace_back(face);
    }
  }
  return faces;
}

Targets Pictures(const PackInfoLayer& view) {
  Targets pictures;
  for (PackInfoItem* item : view.GetItems()) {
    if (IsInWindow(item)) pictures.emplace_back(item);
  }
  return pictures;
}

Targets Choices(const PreviewDialog& dialog) {
  Targets buttons;
  if (!dialog.GetLayout()) return buttons;
  for (const char* handle : {"BUTTON_PIECES1", "BUTTON_PIECES2", "BUTTON_PIECES3", "BUTTON_PIECES4",
                             "BUTTON_PIECES5", "BUTTON_PLAY"}) {
    buttons.emplace_back(dialog.GetLayout()->GetLayoutItem(handle));
  }
  return buttons;
}

// `number` counts from 1. The strip keeps its pieces clear of the buttons, so that piece may wait below the
// window with those after it; the hand then takes the last one that is in view.
Targets WaitingPiece(const LevelLayer& level, int number) {
  PuzzleRegion* lastInView = nullptr;
  int waiting = 0;
  int high = 0;
  for (PuzzleRegion* piece : level.regions) {
    if (!piece->inUse || !piece->inNewZone) continue;
    ++waiting;
    const Vec2 middle = piece->toWorld({});
    if (middle.y > kLowestPiece && ++high == number) return {piece};
    if (Rect({}, engine::windowSize()).contains(middle)) lastInView = piece;
  }
  // Too few pieces wait for this hint at all.
  if (waiting < number || !lastInView) return {};
  return {lastInView};
}

// In the world: where the piece's node lies when it is in its place.
Vec2 HomePointOf(const LevelLayer& level, const PuzzleRegion& piece) {
  return level.piecesNode->toWorld(piece.homePos);
}

// Where the piece's picture lies when it is in its place.
Rect HomeOf(const LevelLayer& level, const PuzzleRegion& piece) {
  const Rect picture = piece.imageSprite->getBoundingBox();
  return level.piecesNode->getWorldTransform().boundsOf(
      {piece.homePos.x + picture.x, piece.homePos.y + picture.y, picture.width, picture.height});
}

float Cross(Vec2 origin, Vec2 a, Vec2 b) {
  return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

// The corners of the smallest convex outline around the points, anticlockwise.
std::vector<Vec2> HullOf(std::vector<Vec2> points) {
  std::ranges::sort(points, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  std::vector<Vec2> hull;
  // The lower chain from left to right, then the upper one back.
  for (int pass = 0; pass < 2; ++pass) {
    const size_t chainStart = hull.size();
    for (const Vec2 point : points) {
      while (hull.size() >= chainStart + 2 && Cross(hull[hull.size() - 2], hull.back(), point) <= 0)
        hull.pop_back();
      hull.push_back(point);
    }
    hull.pop_back();
    std::ranges::reverse(points);
  }
  return hull;
}

// The corners of the convex outline of the visible pixels of a picture, in fractions of its size from the
// lower left, or else its corners: the window is convex, so what lies inside it is told by those alone.
// Decoded once a file.
const std::vector<Vec2>& OutlineOf(const std::string& file) {
  static std::map<std::string, std::vector<Vec2>, std::less<>> outlines;
  if (const auto known = outlines.find(file); known != outlines.end()) return known->second;

  constexpr uint8_t kVisible = 32;
  std::vector<Vec2> ends;
  const std::optional<engine::Image> picture = engine::loadImage(file);
  if (picture && picture->channels == 4) {
    const Vec2 unit(1 / static_cast<float>(picture->width), 1 / static_cast<float>(picture->height));
    for (int y = 0; y < picture->height; ++y) {
      const auto shown = [&](int x) { return picture->at(x, y)[3] > kVisible; };
      int left = 0;
      while (left < picture->width && !shown(left)) ++left;
      if (left == picture->width) continue;
      int right = picture->width - 1;
      while (!shown(right)) --right;
      const float row = 1 - (static_cast<float>(y) + 0.5f) * unit.y;
      ends.emplace_back((static_cast<float>(left) + 0.5f) * unit.x, row);
      ends.emplace_back((static_cast<float>(right) + 0.5f) * unit.x, row);
    }
  }
  if (ends.empty()) ends = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  return outlines.emplace(file, HullOf(std::move(ends))).first->second;
}

// How far the hand, with its fingertip on the point and turned so far, rocking or not, reaches out of the
// window: 0 when it lies inside.
float Overflow(Node* hand, const std::vector<Vec2>& outline, Vec2 point, float degrees, float rocking) {
  const Vec2 position = hand->getPosition();
  const float rotation = hand->getRotation();
  const Rect window{kHandMargin, kHandMargin, engine::windowSize().width - 2 * kHandMargin,
                    engine::windowSize().height - 2 * kHandMargin};
  hand->setPosition(point);
  float overflow = 0;
  const std::array swings{0.0f, -rocking, rocking};
  for (const float swing : std::span(swings).first(rocking == 0 ? 1 : swings.size())) {
    hand->setRotation(degrees + swing);
    const engine::Transform transform = hand->getWorldTransform();
    for (const Vec2 end : outline) {
      const Vec2 at = transform.apply(end);
      overflow =
          std::max({overflow, window.x - at.x, at.x - window.maxX(), window.y - at.y, at.y - window.maxY()});
    }
  }
  hand->setPosition(position);
  hand->setRotation(rotation);
  return overflow;
}

// The first of the turns that keeps the hand in the window at each of the points.
std::optional<float> FittingTurn(Node* hand, const std::vector<Vec2>& outline, std::span<const float> turns,
                                 std::initializer_list<Vec2> points, float rocking = 0) {
  const auto found = std::ranges::find_if(turns, [&](float degrees) {
    return std::ranges::all_of(
        points, [&](Vec2 point) { return Overflow(hand, outline, point, degrees, rocking) == 0; });
  });
  return found == turns.end() ? std::nullopt : std::optional(*found);
}

// The first turn that keeps the hand in the window, or else the one that lets least of it out.
float TurnFor(Node* hand, const std::vector<Vec2>& outline, std::span<const float> turns, Vec2 point,
              float rocking = 0) {
  if (const std::optional<float> fitting = FittingTurn(hand, outline, turns, {point}, rocking))
    return *fitting;
  return *std::ranges::min_element(
      turns, {}, [&](float degrees) { return Overflow(hand, outline, point, degrees, rocking); });
}

// How far what the hand shows reaches from its fingertip, in the world.
float ArmOf(const Node* hand, const std::vector<Vec2>& outline) {
  const engine::Transform transform = hand->getWorldTransform();
  const Vec2 tip = hand->getParent()->toWorld(hand->getPosition());
  float arm = 0;
  for (const Vec2 end : outline) arm = std::max(arm, transform.apply(end).distanceTo(tip));
  return arm;
}

// How far, as a share of the way from `from` to `to`, the hand so turned goes and still lies whole in the
// window, which it does at `from`. What the window holds of a straight way is one stretch of it.
float Reach(Node* hand, const std::vector<Vec2>& outline, Vec2 from, Vec2 to, float degrees) {
  const auto fits = [&](float share) {
    return Overflow(hand, outline, from + (to - from) * share, degrees, 0) == 0;
  };
  return LargestScaleWhere(fits, 0, 1, kReachSteps);
}

// One look of the cloud: its picture, and the room that it leaves its words.
struct CloudShape {
  engine::Ref<engine::Texture> texture;
  Rect rect;
  int wrapWidth;
  engine::Size room;
  std::string text;

  // Sets the words at that height, or smaller until they fit the room.
  void Dress(engine::Sprite& picture, MOXFont& words, int lineHeight) const {
    picture.setTexture(texture);
    picture.setTextureRect(rect);
    words.setPosition(picture.getContentSize().center());
    words.SetWidth(wrapWidth);
    words.SetHeight(lineHeight);
    words.SetString(text, true);
    words.ShrinkUntil([&] {
      return words.realSize.width <= room.width &&
             words.realSize.height + words.GetLineSpacing() * (words.linesCount - 1) <= room.height;
    });
  }
};

// A line is wrapped only where a space follows, so with a space before each break a narrow cloud wraps
// the lines that end there too.
std::string WithSpacesBeforeBreaks(std::string text) {
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
    text.insert(at, " ");
  return text;
}

// How many letters a full line of the words holds, by their mean width.
float LettersALine(const MOXFont& words) {
  std::string valid;
  utf8::replace_invalid(words.currentText.begin(), words.currentText.end(), std::back_inserter(valid), '?');
  std::u16string letters = utf8::utf8to16(valid);
  std::erase(letters, u'\n');
  const int width = words.StringWidth(letters);
  if (width <= 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(words.GetWidth()) * static_cast<float>(letters.size()) /
         static_cast<float>(width);
}

constexpr int kScaleSearchSteps = 8;

// For a cloud of this size at scale 1: the largest scale from `smallest` to `largest` that finds a free
// place, and that place, of the box that the cloud sweeps as it drifts; or the smallest scale and the place
// where it covers least.
std::optional<FreeRoom::ScaledSpot> FindCloudSpot(const FreeRoom& room, engine::Size size, Vec2 wanted,
                                                  float smallest, float largest) {
  // The drift goes right and back, and up and down.
  const auto find = [&](float scale) {
    const engine::Size reach(size.width * scale + 2 * kDrift.x + 2 * kCloudGap,
                             size.height * scale + 2 * kDrift.y + 2 * kCloudGap);
    return room.Find(reach, wanted + Vec2(kDrift.x, 0));
  };
  return FreeRoom::FindLargest(find, smallest, largest, kScaleSearchSteps);
}

constexpr float kLetterRounding = 0.5f;  // of the words' height in the window

// A cloud as it may be placed: its shape, the height of its words in it, and where it goes at what scale.
struct CloudLook {
  size_t shape = 0;
  int wordHeight = 0;
  FreeRoom::ScaledSpot spot;
  float letters = 0;  // the words' height in the window
  bool readsAsSentences = false;
  int lines = 0;

  // From the best: free, where its words read as sentences; over pictures alone, where they do; free, where
  // they break after every word or two; and the rest.
  int Standing() const {
    const int tier = spot.spot.tier;
    if (readsAsSentences && tier <= 1) return tier;
    return tier == 0 ? 2 : 3;
  }
  // It stands better; or as well, and covers less; or as little, and reads as sentences where the other
  // does not; or neither does, and it breaks its words onto fewer lines; or else it shows them larger by
  // more than rounding.
  bool IsBetterThan(const CloudLook& other) const {
    if (Standing() != other.Standing()) return Standing() < other.Standing();
    if (spot.spot.coveredCells != other.spot.spot.coveredCells)
      return spot.spot.coveredCells < other.spot.spot.coveredCells;
    if (readsAsSentences != other.readsAsSentences) return readsAsSentences;
    if (!readsAsSentences && lines != other.lines) return lines < other.lines;
    return letters > other.letters + kLetterRounding;
  }
};

}  // namespace

void TutorialLayer::Init(int hintKind) {
  kind = hintKind;
  screen = ScreenOf(kind);
  MakeCloud();
  MakeFinger(kind == kTurnPiece ? Finger::Rocking : kind == kDragPiece ? Finger::Sliding : Finger::Blinking);
  scheduleUpdate();

  if (screen) CollectTargets();
  PlaceCloud();
  if (targets.empty()) return HideFinger();
  if (kind == kDragPiece) MoveFinger();
  if (kind == kTurnPiece) RotateFinger();
  if (kind < kDragPiece) TurnTowardsTarget();
  PlaceFinger();
}

void TutorialLayer::MakeCloud() {
  MOXLayout* layout = MOXLayout::CreatePrefab("Tutorial", engine::format("Tut%d", kind), true);
  addChild(layout);
  layout->GetLayoutItem("GROUP_CENTER")->setPosition(0, 0);
  layout->SetItemVisible("GROUP_CENTER", true);

  cloud = layout->GetLayoutItem("PIC_CLOUD");
  if (kind != kPickPieces) cloud->setPositionX(engine::windowSize().width / 2);
  cloud->runAction(
      act::repeatForever(act::sequence(act::moveBy(kDriftTime, {kDrift.x, kDrift.y}, Ease::SineIn),
                                       act::moveBy(kDriftTime, {kDrift.x, -kDrift.y}, Ease::SineOut),
                                       act::moveBy(kDriftTime, {-kDrift.x, -kDrift.y}, Ease::SineIn),
                                       act::moveBy(kDriftTime, {-kDrift.x, kDrift.y}, Ease::SineOut))));
}

std::vector<Rect> TutorialLayer::Subject() const {
  Boxes boxes;
  if (kind < kDragPiece) {
    // The rows of packs, with the faces in them that lead to the shop, which take a press as packs do.
    const Targets faces =
        kind == kPickPack && screen ? PackFaces(static_cast<const MainMenu&>(*screen), true) : targets;
    for (const Node* target : faces) boxes.push_back(target->getWorldBox());
    // The piece counts lie on the panel of the choices, with the rotation's.
    if (kind == kPickPieces && !targets.empty()) boxes.push_back(targets.front()->getParent()->getWorldBox());
    return boxes;
  }
  if (targets.empty()) return boxes;
  const auto& piece = static_cast<const PuzzleRegion&>(*targets.front());
  boxes.push_back(piece.imageSprite->getWorldBox());
  // The hand leads the piece home, so the cloud leaves that in view too, and the hand's whole way.
  if (kind == kDragPiece) {
    boxes.push_back(HomeOf(static_cast<const LevelLayer&>(*screen), piece));
    std::ranges::copy(AlongTheWay(WayHome(piece.toWorld({}))), std::back_inserter(boxes));
  }
  return boxes;
}

// The cloud goes to the free place nearest to where the layout puts it, in whichever of its shapes reads
// best there: as sentences, and then with the largest words, up to the layout's. A shape whose lines break
// after every word or two sets its words smaller and itself larger, as far as the room lets it and its
// words stay readable. Where no free place lets them read as sentences, the cloud covers as little as it
// can of the screen's pictures, though never of what the hint is about; and where no place is free for any
// of them, it goes where it covers least, words rather than buttons.
void TutorialLayer::PlaceCloud() {
  auto* picture = dynamic_cast<engine::Sprite*>(cloud);
  MOXFont* words = nullptr;
  for (Node* child : cloud->getChildren()) words = words ? words : dynamic_cast<MOXFont*>(child);
  if (!picture || !words) return;

  const std::string text = WithSpacesBeforeBreaks(words->currentText);
  std::vector<CloudShape> shapes{
      {picture->getTexture(), picture->getTextureRect(), words->GetWidth(), kWideWords, text}};
  for (const CloudPicture& other : kOtherClouds) {
    if (const engine::Sprite* shown = engine::Sprite::fromFile(other.file))
      shapes.push_back({shown->getTexture(), shown->getTextureRect(), other.wrapWidth, other.words, text});
  }
  const int layoutHeight = words->GetHeight();
  // The layout's words, as high as they show in the window.
  const float layoutLetters = cloud->getScale() * static_cast<float>(layoutHeight);
  const auto* shown = dynamic_cast<const LayersStackChild*>(screen.get());
  const FreeRoom room = RoomOver(shown, shown ? shown->ScreenShows() : Boxes(), Subject());
  const Vec2 wanted = CenterOf(cloud);

  std::optional<CloudLook> best;
  // No shape shows its words larger than the layout's, so one free place where they read as sentences at
  // that size ends the search.
  const auto isUnbeatable = [&] {
    return best && best->Standing() == 0 && best->letters >= layoutLetters - kLetterRounding;
  };
  for (size_t index = 0; index < shapes.size() && !isUnbeatable(); ++index) {
    for (int height = layoutHeight; height >= MOXFont::kSmallestHeight; height -= kWordStep) {
      shapes[index].Dress(*picture, *words, height);
      height = words->GetHeight();
      const auto wordHeight = static_cast<float>(height);
      const float largest = layoutLetters / wordHeight;
      const float smallest = std::min(kReadableWords / wordHeight, largest);
      const std::optional<FreeRoom::ScaledSpot> spot =
          FindCloudSpot(room, picture->getContentSize(), wanted, smallest, largest);
      if (!spot) break;
      const bool reads = LettersALine(*words) >= kSentenceLetters;
      const CloudLook look{index, height, *spot, spot->scale * wordHeight, reads, words->linesCount};
      if (!best || look.IsBetterThan(*best)) best = look;
      // Smaller words would only be smaller where the lines read well; and they need a larger cloud to stay
      // readable, which covers no less than this one, already over words or buttons.
      if (reads || spot->spot.tier > 1) break;
    }
  }
  if (!best) {
    shapes.front().Dress(*picture, *words, layoutHeight);
    return SweepCloud();
  }
  shapes[best->shape].Dress(*picture, *words, best->wordHeight);
  cloud->setScale(best->spot.scale);
  cloud->setPosition(cloud->getParent()->toLocal(best->spot.spot.center - Vec2(kDrift.x, 0)));
  SweepCloud();
}

// The drift takes the cloud right and back, and up and down, from where it was placed.
void TutorialLayer::SweepCloud() {
  const Rect placed = cloud->getWorldBox();
  cloudSweep = Rect(placed.x, placed.y - kDrift.y, placed.width + 2 * kDrift.x, placed.height + 2 * kDrift.y);
}

std::vector<Rect> TutorialLayer::Shown() const {
  Boxes boxes;
  if (!isVisible()) return boxes;
  boxes.push_back(cloudSweep);
  if (targets.empty() || !finger->isVisible()) return boxes;

  if (kind == kDragPiece) {
    std::ranges::copy(AlongTheWay(way), std::back_inserter(boxes));
  } else if (kind == kTurnPiece) {
    // The rocking swings the picture a little beyond the box of the moment.
    const Rect hand = finger->getWorldBox();
    const float swing = std::max(hand.width, hand.height) * kRockReach;
    boxes.emplace_back(hand.x - swing, hand.y - swing, hand.width + 2 * swing, hand.height + 2 * swing);
  }
  return boxes;
}

void TutorialLayer::MakeFinger(Finger fingerKind) {
  const bool rocking = fingerKind == Finger::Rocking;
  const char* file = rocking ? "gfx/ui/tutorial_rotation.png" : "gfx/ui/tutorial_tap.png";
  finger = engine::Sprite::fromFile(file);
  const engine::Size size = finger->getContentSize();
  for (const Vec2 end : OutlineOf(file)) fingerOutline.emplace_back(end.x * size.width, end.y * size.height);
  // The turning picture's arrow has its middle there, the tapping one its fingertip.
  finger->setAnchor(rocking ? Vec2(0.2f, 0.4f) : Vec2(0.15f, 0.85f));
  addChild(finger);

  if (fingerKind != Finger::Blinking) return;
  finger->runAction(act::repeatForever(act::sequence(act::fadeOut(kBlinkTime, Ease::SineOut),
                                                     act::call([this] { FingerFadedOut(); }),
                                                     act::fadeIn(kBlinkTime, Ease::SineOut))));
}

void TutorialLayer::CollectTargets() {
  if (kind == kPickPack) {
    targets = PackFaces(static_cast<MainMenu&>(*screen));
  } else if (kind == kPickPicture) {
    targets = Pictures(static_cast<PackInfoLayer&>(*screen));
  } else if (kind == kPickPieces) {
    targets = Choices(static_cast<PreviewDialog&>(*screen));
  } else {
    targets = WaitingPiece(static_cast<LevelLayer&>(*screen), kind);
  }
}

void TutorialLayer::update(float /*dt*/) {
  MainScene* scene = MainScene::instance;
  if (!screen || !screen->isRunning()) return scene->HideTutorialLayer();
  // The hint is about its own screen, so it steps aside for a dialog, and for what the level lays over
  // its board: the menus and the framed picture.
  const LevelLayer* level = scene->levelLayer;
  const bool levelCovered =
      screen == level && (level->IsMenuOpen() || (level->framedPic && level->framedPic->shown));
  setVisible(scene->GetLastLayer() == screen && !levelCovered);
  PlaceFinger();
}

void TutorialLayer::PlaceFinger() {
  if (targets.empty()) return;
  if (kind == kDragPiece) return SlideFinger();
  const Node* target = targets[currentTarget];
  if (kind != kTurnPiece) return finger->setPosition(CenterOf(target));
  const Vec2 middle = target->toWorld({});
  // The strip may move the piece, and grow or shrink it, under the hand.
  if (middle != fittedAt.front() || target->toWorld({1, 1}) != fittedAt.back()) FitTurningHand();
  finger->setPosition(middle);
  finger->setRotation(handTurn + rocker->getRotation());
}

// A tapping hand turns, while it is faded out, to lie in the window at its new target.
void TutorialLayer::TurnTowardsTarget() {
  finger->setRotation(TurnFor(finger, fingerOutline, kTapTurns, CenterOf(targets[currentTarget])));
}

void TutorialLayer::FingerFadedOut() {
  // Rows are built as they scroll into view, and may be built anew.
  if (kind == kPickPack) CollectTargets();
  for (size_t looked = 0; looked < targets.size(); ++looked) {
    currentTarget = (currentTarget + 1) % targets.size();
    if (targets[currentTarget]->isRunning() && IsInWindow(targets[currentTarget])) return TurnTowardsTarget();
  }
  HideFinger();
}

Vec2 TutorialLayer::HandWay::PointAt(float share) const { return from + (to - from) * share; }

float TutorialLayer::HandWay::TurnAt(float share) const {
  if (share <= turnFrom) return start;
  if (share >= turnTo) return arrival;
  return start + (arrival - start) * (share - turnFrom) / (turnTo - turnFrom);
}

// The hand goes home with its piece where it can lie whole in the window there, keeping one turn for the
// whole way when one suits both ends, and turning on the way when none does, where it stays whole while
// it turns. Zoomed or panned, the home may lie beyond the window's edge, or leave no turn that keeps it
// whole: then the hand keeps the turn that takes it farthest towards it, and stops where it would leave
// the window.
TutorialLayer::HandWay TutorialLayer::WayHome(Vec2 from) const {
  const Vec2 home = HomePointOf(static_cast<const LevelLayer&>(*screen),
                                static_cast<const PuzzleRegion&>(*targets.front()));
  if (FittingTurn(finger, fingerOutline, kTapTurns, {home})) {
    if (const std::optional<float> throughout = FittingTurn(finger, fingerOutline, kTapTurns, {from, home}))
      return {from, home, *throughout, *throughout};
    if (const std::optional<HandWay> turning = TurningWay(from, home)) return *turning;
  }
  return FarthestWay(from, home);
}

// Of the turns that suit each end, the way round that turns the least, on the longest stretch, and of
// those the one nearest the middle of the way.
std::optional<TutorialLayer::HandWay> TutorialLayer::TurningWay(Vec2 from, Vec2 home) const {
  const auto fitsAt = [&](Vec2 point) {
    std::vector<float> turns;
    for (const float degrees : kTapTurns) {
      if (Overflow(finger, fingerOutline, point, degrees, 0) == 0) turns.push_back(degrees);
    }
    return turns;
  };
  std::vector<HandWay> ways;
  for (const float start : fitsAt(from)) {
    for (const float end : fitsAt(home)) {
      const float shortest = std::remainder(end - start, 360.0f);
      for (const float turn : {shortest, shortest - std::copysign(360.0f, shortest)}) {
        for (int length = kTurnParts; length > 0; --length) {
          for (int first = 0; first + length <= kTurnParts; ++first) {
            ways.push_back({from, home, start, start + turn, static_cast<float>(first) / kTurnParts,
                            static_cast<float>(first + length) / kTurnParts});
          }
        }
      }
    }
  }
  std::ranges::stable_sort(ways, {}, [](const HandWay& handWay) {
    return std::tuple(std::abs(handWay.arrival - handWay.start), handWay.turnFrom - handWay.turnTo,
                      std::abs(handWay.turnFrom + handWay.turnTo - 1));
  });
  const auto whole = std::ranges::find_if(ways, [&](const HandWay& handWay) { return IsWhole(handWay); });
  return whole == ways.end() ? std::nullopt : std::optional(*whole);
}

TutorialLayer::HandWay TutorialLayer::FarthestWay(Vec2 from, Vec2 home) const {
  HandWay shortened{from, from, TurnFor(finger, fingerOutline, kTapTurns, from), 0};
  float farthest = 0;
  for (const float degrees : kTapTurns) {
    if (Overflow(finger, fingerOutline, from, degrees, 0) > 0) continue;
    const float reach = Reach(finger, fingerOutline, from, home, degrees);
    if (reach <= farthest) continue;
    farthest = reach;
    shortened.start = degrees;
  }
  shortened.to = from + (home - from) * farthest;
  shortened.arrival = shortened.start;
  return shortened;
}

// Turned one way, the hand lies whole along a straight stretch when it does at both its ends, as the
// window is convex. Where it turns, it is looked at in steps that move no point of it farther than the
// margin that it keeps from the window's edges, so that it stays inside between them too.
bool TutorialLayer::IsWhole(const HandWay& handWay) const {
  const auto fits = [&](float share) {
    return Overflow(finger, fingerOutline, handWay.PointAt(share), handWay.TurnAt(share), 0) == 0;
  };
  if (!fits(0) || !fits(handWay.turnFrom) || !fits(handWay.turnTo) || !fits(1)) return false;
  const float turning = handWay.turnTo - handWay.turnFrom;
  const float moved = handWay.from.distanceTo(handWay.to) * turning +
                      ArmOf(finger, fingerOutline) * std::abs(handWay.arrival - handWay.start) *
                          std::numbers::pi_v<float> / 180;
  const int steps = static_cast<int>(std::ceil(moved / kHandMargin));
  for (int step = 1; step < steps; ++step) {
    if (!fits(handWay.turnFrom + turning * static_cast<float>(step) / static_cast<float>(steps)))
      return false;
  }
  return true;
}

std::vector<Rect> TutorialLayer::AlongTheWay(const HandWay& handWay) const {
  const Vec2 position = finger->getPosition();
  const float rotation = finger->getRotation();
  std::vector<Rect> boxes;
  for (int point = 0; point <= kWayPoints; ++point) {
    const float share = static_cast<float>(point) / kWayPoints;
    finger->setPosition(handWay.PointAt(share));
    finger->setRotation(handWay.TurnAt(share));
    boxes.push_back(finger->getWorldBox());
  }
  finger->setPosition(position);
  finger->setRotation(rotation);
  return boxes;
}

// The slide runs on the slider, and the hand follows it each frame along a way that it renews when the
// board is zoomed or panned under it.
void TutorialLayer::MoveFinger() {
  if (!slider) {
    slider = engine::create<Node>();
    addChild(slider);
  }
  slideFrom = targets.front()->toWorld({});
  wayHome =
      HomePointOf(static_cast<LevelLayer&>(*screen), static_cast<const PuzzleRegion&>(*targets.front()));
  way = WayHome(slideFrom);
  slider->setPosition(0, 0);
  slider->runAction(act::sequence(act::delay(kFadeTime), act::moveTo(kSlideTime, {1, 0}, Ease::SineOut)));
  finger->setOpacity(0);
  finger->runAction(act::sequence(act::fadeIn(kFadeTime, Ease::SineOut), act::delay(kSlideTime),
                                  act::fadeOut(kFadeTime, Ease::SineOut),
                                  act::call([this] { MoveFinger(); })));
  SlideFinger();
}

void TutorialLayer::SlideFinger() {
  const Vec2 home =
      HomePointOf(static_cast<LevelLayer&>(*screen), static_cast<const PuzzleRegion&>(*targets.front()));
  if (home != wayHome) {
    wayHome = home;
    way = WayHome(slideFrom);
  }
  const float share = slider->getPositionX();
  finger->setPosition(way.PointAt(share));
  finger->setRotation(way.TurnAt(share));
}

void TutorialLayer::RotateFinger() {
  // The rocking is kept apart from the turn, which may change while the hand rocks.
  rocker = engine::create<Node>();
  addChild(rocker);
  rocker->runAction(act::repeatForever(act::sequence(
      act::rotateBy(kRockTime, -kRockAngle, Ease::SineOut), act::rotateBy(kRockTime, kRockAngle),
      act::rotateBy(kRockTime, kRockAngle, Ease::SineOut), act::rotateBy(kRockTime, -kRockAngle))));
  FitTurningHand();
}

// The arrow circles the piece, so the picture takes the piece's size, as far as the window leaves room for
// it whole, and the hand points at the piece from a side where there is room: the side it points from
// already, while that still has room.
void TutorialLayer::FitTurningHand() {
  const auto& piece = static_cast<const PuzzleRegion&>(*targets.front());
  const Vec2 middle = piece.toWorld({});
  fittedAt = {middle, piece.toWorld({1, 1})};
  // How far the piece reaches from its middle, knobs and all.
  float reach = 0;
  for (const Vec2 point : piece.hitOutline) reach = std::max(reach, piece.toWorld(point).distanceTo(middle));
  for (const Vec2 corner : piece.vertices) reach = std::max(reach, piece.toWorld(corner).distanceTo(middle));

  std::array<float, kTurningTurns.size()> turns = kTurningTurns;
  std::rotate(turns.begin(), std::ranges::find(turns, handTurn), turns.end());
  const auto fits = [&](float scale) {
    finger->setScale(scale);
    return FittingTurn(finger, fingerOutline, turns, {middle}, kRockAngle).has_value();
  };
  const float wanted = std::clamp((reach + kRingGap) / kTurnRing, kSmallestTurnHand, kLargestTurnHand);
  finger->setScale(LargestScaleWhere(fits, kSmallestTurnHand, wanted, kScaleSearchSteps));
  handTurn = TurnFor(finger, fingerOutline, turns, middle, kRockAngle);
}

void TutorialLayer::HideFinger() {
  targets.clear();
  finger->stopAllActions();
  if (rocker) rocker->stopAllActions();
  if (slider) slider->stopAllActions();
  finger->setVisible(false);
}
