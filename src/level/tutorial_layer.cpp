#include "level/tutorial_layer.h"

#include <algorithm>

#include "engine/base/log.h"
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
#include "ui/layout/mox_layout.h"

using engine::Ease;
using engine::Node;
using engine::Vec2;
namespace act = engine::act;

namespace {

using Targets = std::vector<engine::Ref<Node>>;

constexpr float kDriftTime = 1.25f;
constexpr Vec2 kDrift{10, 3};
constexpr float kBlinkTime = 0.5f;
constexpr float kFadeTime = 0.25f;
constexpr float kSlideTime = 2;
constexpr float kRockTime = 0.25f;
constexpr float kRockAngle = 10;
constexpr float kLowestPiece = 200;  // in the window; the cloud drifts below this

Vec2 CenterOf(const Node* node) { return node->toWorld(node->getContentSize().center()); }

// In the world, with room for the drift.
engine::Rect CloudReach(const Node* cloud) {
  const engine::Rect box = cloud->getWorldTransform().boundsOf({{}, cloud->getContentSize()});
  return {box.x - kDrift.x, box.y - kDrift.y, box.width + 2 * kDrift.x, box.height + 2 * kDrift.y};
}

float Overlap(const engine::Rect& one, const engine::Rect& other) {
  const engine::Rect both = one.intersection(other);
  return both.width * both.height;
}

bool IsInWindow(const Node* node) {
  return node->isVisible() && engine::Rect({}, engine::windowSize()).contains(CenterOf(node));
}

Node* ScreenOf(int kind) {
  const MainScene& scene = *MainScene::instance;
  if (kind == TutorialLayer::kPickPack) return scene.mainMenu;
  if (kind == TutorialLayer::kPickPicture) return scene.packInfoLayer;
  if (kind == TutorialLayer::kPickPieces) return scene.previewDialog;
  return scene.levelLayer;
}

Targets PackFaces(const MainMenu& menu) {
  Targets faces;
  if (!menu.mainLayer) return faces;
  for (const MenuRow* row : menu.mainLayer->GetListedRows()) {
    const auto* packs = dynamic_cast<const PacksRowNode*>(row);
    if (!packs) continue;
    for (PackFaceNode* face : packs->GetFaces()) {
      if (face->GetSpecial() == eRowItemSpecial::None) faces.emplace_back(face);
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

// `number` counts from 1.
Targets WaitingPiece(const LevelLayer& level, int number) {
  for (PuzzleRegion* piece : level.regions) {
    if (piece->inUse && piece->inNewZone && piece->toWorld({}).y > kLowestPiece && --number == 0)
      return {piece};
  }
  return {};
}

}  // namespace

void TutorialLayer::Init(int hintKind) {
  kind = hintKind;
  screen = ScreenOf(kind);
  MakeCloud();
  MakeFinger(kind == kTurnPiece ? Finger::Rocking : kind == kDragPiece ? Finger::Sliding : Finger::Blinking);
  scheduleUpdate();

  if (screen) CollectTargets();
  if (targets.empty()) return HideFinger();
  if (kind == kDragPiece) {
    KeepCloudOffHome();
    MoveFinger();
  }
  if (kind == kTurnPiece) RotateFinger();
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

// The cloud lies at the bottom of the window, unless that hides the place where the finger leads the piece:
// then it goes as far from the top as it was from the bottom.
void TutorialLayer::KeepCloudOffHome() {
  const auto& piece = static_cast<const PuzzleRegion&>(*targets.front());
  const auto [left, right] = std::ranges::minmax(piece.srcVertices, {}, &Vec2::x);
  const auto [bottom, top] = std::ranges::minmax(piece.srcVertices, {}, &Vec2::y);
  const engine::Rect home = static_cast<LevelLayer&>(*screen).piecesNode->getWorldTransform().boundsOf(
      {left.x, bottom.y, right.x - left.x, top.y - bottom.y});

  const engine::Rect low = CloudReach(cloud);
  const float rise = engine::windowSize().height - 2 * CenterOf(cloud).y;
  const engine::Rect high{low.x, low.y + rise, low.width, low.height};
  if (Overlap(high, home) < Overlap(low, home)) cloud->setPositionY(cloud->getPositionY() + rise);
}

void TutorialLayer::MakeFinger(Finger fingerKind) {
  const bool rocking = fingerKind == Finger::Rocking;
  finger = engine::Sprite::fromFile(rocking ? "gfx/ui/tutorial_rotation.png" : "gfx/ui/tutorial_tap.png");
  finger->setAnchor(rocking ? Vec2(0.2f, 0.4f) : Vec2(0.15f, 0.85f));  // the fingertip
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
  if (targets.empty() || kind == kDragPiece) return;
  const Node* target = targets[currentTarget];
  finger->setPosition(kind == kTurnPiece ? target->toWorld({}) : CenterOf(target));
}

void TutorialLayer::FingerFadedOut() {
  // Rows are built as they scroll into view, and may be built anew.
  if (kind == kPickPack) CollectTargets();
  for (size_t looked = 0; looked < targets.size(); ++looked) {
    currentTarget = (currentTarget + 1) % targets.size();
    if (targets[currentTarget]->isRunning() && IsInWindow(targets[currentTarget])) return;
  }
  HideFinger();
}

void TutorialLayer::MoveFinger() {
  const auto& piece = static_cast<const PuzzleRegion&>(*targets.front());
  const Vec2 home = static_cast<LevelLayer&>(*screen).piecesNode->toWorld(piece.homePos);
  finger->setPosition(piece.toWorld({}));
  finger->setOpacity(0);
  finger->runAction(
      act::sequence(act::fadeIn(kFadeTime, Ease::SineOut), act::moveTo(kSlideTime, home, Ease::SineOut),
                    act::fadeOut(kFadeTime, Ease::SineOut), act::call([this] { MoveFinger(); })));
}

void TutorialLayer::RotateFinger() {
  finger->runAction(act::repeatForever(act::sequence(
      act::rotateBy(kRockTime, -kRockAngle, Ease::SineOut), act::rotateBy(kRockTime, kRockAngle),
      act::rotateBy(kRockTime, kRockAngle, Ease::SineOut), act::rotateBy(kRockTime, -kRockAngle))));
}

void TutorialLayer::HideFinger() {
  targets.clear();
  finger->stopAllActions();
  finger->setVisible(false);
}
