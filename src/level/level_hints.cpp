// The hints menu and its three hints: the faint picture, a square of three by three cells, a random piece.

#include <algorithm>
#include <cmath>
#include <span>

#include "core/base/random.h"
#include "core/particles/particles_container.h"
#include "data/profile.h"
#include "engine/scene/draw_node.h"
#include "frontend/app/sound_manager.h"
#include "frontend/scene/main_scene.h"
#include "level/framed_pic.h"
#include "level/level_layer.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_shared_settings.h"

using engine::Ease;
using engine::Node;
using engine::Vec2;
namespace act = engine::act;

namespace {

// The menu's buttons rise from below the window's edge, one after the other.
constexpr float kButtonUpY = 10;
constexpr float kButtonDownY = -120;
constexpr float kSlideTime = 0.15f;
constexpr float kSlideStagger = 0.05f;

constexpr uint8_t kPicTipOpacity = 70;
constexpr float kPicTipFadeTime = 0.4f;

// Halved as a whole number this gives 1, the furthest a cell may be from the middle one.
constexpr int kSquareCells = 3;  // a side
constexpr engine::Color4F kSquareColor{0.654902f, 0.92156863f, 0.08627451f, 0.5f};
constexpr float kFrameFadeTime = 0.5f;

constexpr float kFlightTime = 0.25f;
constexpr float kAppearStagger = 0.1f;

// Takes a hint from the player's stock, or offers to buy some.
bool TakeHint(int& stock, eHintType kind) {
  // The stock is a reference into the profile, so the count drops there directly. On false nothing
  // was taken, and the caller must not give the hint.
  if (stock <= 0) {
    MainScene::instance->ShowBuyHintDialog(kind);
    return false;
  }
  --stock;
  return true;
}

engine::ActionPtr SlideTo(Node* button, float y) {
  return act::moveTo(kSlideTime, {button->getPositionX(), y}, Ease::SineOut);
}

void FlyTo(Node* node, Vec2 position) {
  node->runAction(act::sequence(act::moveTo(kFlightTime, position, Ease::SineOut),
                                act::rotateTo(kFlightTime, 0, Ease::SineOut)));
}

// The image is stretched along its own width and then turned, so the length goes to the horizontal
// scale for upright lines too: an image 100 wide and a length of 600 give 6. If the image can't be
// loaded, the line is left out.
void AddGridLine(Node* parent, Vec2 middle, float length, float rotation) {
  auto* line = engine::Sprite::fromFile("gfx/line.png");
  if (!line) return;
  const float thickness = MOXSharedSettings::hiRes ? 6 : 3;
  line->setScale(length / line->getContentSize().width, thickness / line->getContentSize().height);
  line->setRotation(rotation);
  line->setPosition(middle);
  parent->addChild(line);
}

// Takes the list by value and strikes out what is too far, so the caller's list stays whole. The
// larger of the row and column distances decides, which makes a square: nine pieces inside the
// picture, four around a corner piece.
std::vector<PuzzleRegion*> SquareAround(const PuzzleRegion* middle, std::vector<PuzzleRegion*> pieces) {
  std::erase_if(pieces, [middle](const PuzzleRegion* piece) {
    return std::max(std::abs(piece->row - middle->row), std::abs(piece->col - middle->col)) >
           kSquareCells / 2;
  });
  return pieces;
}

// One piece, or none when all are placed.
std::vector<PuzzleRegion*> PickUnplaced(std::vector<PuzzleRegion*> pieces) {
  std::erase_if(pieces, [](const PuzzleRegion* piece) { return piece->isPlaced; });
  if (pieces.empty()) return {};
  return {pieces[RandomIndex(pieces.size())]};
}

}  // namespace

void LevelLayer::UpdateHintsUi() {
  const Profile* profile = Profile::GetInstance();
  const auto show = [this](const char* handle, int count) {
    buttonsLayout->SetString(handle, std::to_string(count))->ScaleToWrapWidth();
  };
  show("TEXT_HINTS1", profile->hintsPic);
  show("TEXT_HINTS2", profile->hintsSquare);
  show("TEXT_HINTS3", profile->hintsRandom);
  // Once bought, the picture can be switched on and off for free in this level, so its count is no
  // longer shown.
  if (picHintBought) buttonsLayout->SetItemVisible("PIC_HINTS1BASE", false);
}

void LevelLayer::HintsButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  if (hintsMenuShown) {
    HideHintsMenu();
  } else {
    ShowHintsMenu();
  }
}

// Closes the level menu and drops a square that is still being aimed before the buttons rise. The
// checked states are set afresh each time, since the picture and the framed picture can change
// while the menu is away.
void LevelLayer::ShowHintsMenu() {
  HideLevelMenu();
  CancelHint();
  hintsMenuGroup->setVisible(true);
  hintsMenuShown = true;

  float delay = 0;
  for (MOXLayoutButton* button : std::span(menuButtons).first(kHintsMenuSize)) {
    button->SetEnabled(true);
    // It may still be on its way down, at the end of which the menu would vanish.
    button->stopAllActions();
    button->runAction(act::sequence(act::delay(delay), SlideTo(button, kButtonUpY)));
    delay += kSlideStagger;
  }
  hintsButton->SetChecked(true);
  picButton->SetChecked(picOn);
  menuButtons.front()->SetChecked(framedPic && framedPic->shown);
}

// The buttons go dead at once but stay visible while they slide down together, without the stagger
// of the way up.
void LevelLayer::HideHintsMenu() {
  const auto buttons = std::span(menuButtons).first(kHintsMenuSize);
  for (MOXLayoutButton* button : buttons) {
    button->SetEnabled(false);
    button->stopAllActions();
    button->runAction(SlideTo(button, kButtonDownY));
  }
  // Scheduled on a button, after the loop has stopped the old actions, which would have removed it
  // too. Opening the menu again stops the button's actions and with them this call.
  buttons.back()->runAfter(kSlideTime, [this] { ForceHideHintsMenu(); });
  hintsMenuShown = false;
  hintsButton->SetChecked(false);
}

void LevelLayer::ForceHideHintsMenu() { hintsMenuGroup->setVisible(false); }

// The first use in a level is paid for; after that picHintBought makes the button a plain switch.
void LevelLayer::PicButtonClicked() {
  SoundManager::PlaySound(sndButtonClick);
  if (!picHintBought) {
    if (!TakeHint(Profile::GetInstance()->hintsPic, eHintType::Picture)) {
      picButton->SetChecked(picOn);  // the touch has toggled it
      return;
    }
    picHintBought = true;
    hintsPic = 1;
    hintMode = eHintType::Picture;
    HideHintsMenu();
    UpdateHintsUi();
  }
  SwitchPicTip(!picOn);
}

void LevelLayer::SwitchPicTip(bool on) {
  picOn = on;
  picButton->SetChecked(on);
  // A fade still running would work against the new one, and the hide at the end of a fade-out
  // could blank a picture just switched on.
  pictureSprite->stopAllActions();
  if (on) {
    pictureSprite->setVisible(true);
    pictureSprite->runAction(act::fadeTo(kPicTipFadeTime, kPicTipOpacity, Ease::SineOut));
  } else {
    pictureSprite->runAction(act::sequence(act::fadeOut(kPicTipFadeTime, Ease::SineOut), act::hide()));
  }
}

void LevelLayer::MenuHint1ButtonClicked() {
  UseHint(eHintType::Square, Profile::GetInstance()->hintsSquare, hintsSquare);
}

void LevelLayer::MenuHint2ButtonClicked() {
  UseHint(eHintType::Random, Profile::GetInstance()->hintsRandom, hintsRandom);
}

void LevelLayer::UseHint(eHintType kind, int& stock, int& used) {
  SoundManager::PlaySound(sndButtonClick);
  if (!TakeHint(stock, kind)) return;
  // Counted before the hint is given: a random hint may place the last piece, and WinHandler then
  // reports these counts.
  ++used;
  GetHint(kind);
  HideHintsMenu();
  UpdateHintsUi();
}

// A random hint is carried out right here. A square only gets its grid and frame, aimed at first
// at the picture's position, and stays in aiming mode until ApplyHint or CancelHint.
void LevelLayer::GetHint(eHintType kind) {
  hintMode = kind;
  if (kind == eHintType::Random) ApplyHint();
  if (kind != eHintType::Square) return;

  lastTouchPos = pictureSprite->getPosition();
  hintPointSet = true;
  // The frame of an earlier square may still be dying down; clearing it also removes the delayed
  // HideGrid that runs on it.
  HideGrid();
  DrawGrid();

  hintFrame = engine::create<ParticlesContainer>();
  hintFrame->Init("awarding_contin2");
  hintLayer->addChild(hintFrame);
  hintLayer->addChild(hintFrame->node);
  // Moves the frame to the middle cell first, because the emitter starts from the frame's position
  // below.
  UpdateHintPreview();
  if (auto* emitter = hintFrame->node->instance.get()) {
    emitter->SetInheritSize(false);
    // The sparks run round the whole square: cells of 80 by 60 give 240 by 180.
    emitter->SetSize(kSquareCells * cellSize.width, kSquareCells * cellSize.height);
    emitter->StartAt(hintFrame->getPositionX(), hintFrame->getPositionY());
  }
}

// After ApplyHint the mode is already None, so this leaves a frame that is fading out to finish by
// itself.
void LevelLayer::CancelHint() {
  if (hintMode == eHintType::Square) HideGrid();
  hintMode = eHintType::None;
  gridNode->clear();
}

void LevelLayer::DrawGrid() {
  gridNode->clear();
  hintLayer->setVisible(true);
  const Vec2 middle = fieldOffset + picSize.center();
  for (int row = 0; row < rows; ++row) {
    AddGridLine(hintLayer, {middle.x, fieldOffset.y + row * cellSize.height}, picSize.width, 0);
  }
  for (int col = 0; col < cols; ++col) {
    AddGridLine(hintLayer, {fieldOffset.x + col * cellSize.width, middle.y}, picSize.height, 90);
  }
}

void LevelLayer::HideGrid() {
  hintLayer->removeAllChildren();
  hintLayer->setVisible(false);
  // The frame was a child of hintLayer and has just been removed, so the pointer must not outlive
  // it.
  hintFrame = nullptr;
}

// The grid goes at once, while the frame's sparks die down.
void LevelLayer::FadeGrid() {
  // Goes through a copy, as removing a child changes the layer's own list.
  for (Node* child : std::vector(hintLayer->getChildren())) {
    if (child != hintFrame && child != hintFrame->node) child->removeFromParent();
  }
  if (hintFrame->node->instance) hintFrame->node->instance->Fade(0);
  // On the frame, so that a hint that replaces it is not cut short.
  hintFrame->runAfter(kFrameFadeTime, [this] { HideGrid(); });
}

// The piece whose outline in the picture holds the last touch, or, when the touch is outside them
// all, the one with the nearest cell centre. So a touch beside the picture still picks an edge
// cell. There must be at least one piece.
const PuzzleRegion* LevelLayer::FindHintCell() const {
  const Vec2 point = lastTouchPos - fieldOffset;
  const auto inside = std::ranges::find_if(
      regions, [point](const PuzzleRegion* piece) { return piece->IsPointInPolyForSrcPic(point); });
  if (inside != regions.end()) return *inside;
  return std::ranges::min(regions, {}, [point](const PuzzleRegion* piece) {
    return point.distanceTo(piece->homePos + piece->cellCenterOffset);
  });
}

// Marks whole cells rather than the shapes of the pieces, placed ones included. With cells of 80
// by 60, the cell in row 2, column 3 starts at (240, 120) from fieldOffset. At the picture's edge
// fewer cells are marked, but the frame stays centred on the middle one.
void LevelLayer::UpdateHintPreview() {
  gridNode->clear();
  if (hintMode != eHintType::Square) return;

  const Vec2 diagonal(cellSize.width, cellSize.height);
  const auto cornerOf = [&](const PuzzleRegion* piece) {
    return fieldOffset + Vec2(piece->col * diagonal.x, piece->row * diagonal.y);
  };
  const PuzzleRegion* middle = FindHintCell();
  for (const PuzzleRegion* piece : SquareAround(middle, regions)) {
    gridNode->drawSolidRect(cornerOf(piece), cornerOf(piece) + diagonal, kSquareColor);
  }
  hintFrame->setPosition(cornerOf(middle) + diagonal / 2);
}

void LevelLayer::ApplyHint() {
  SoundManager::PlaySound(sndHint);
  gridNode->clear();
  // Remembered before the mode is reset, since the steps below still depend on it.
  const bool square = hintMode == eHintType::Square;
  hintMode = eHintType::None;
  if (square) {
    FadeGrid();
    isPanning = false;
  }

  int placed = 0;
  for (PuzzleRegion* piece : square ? SquareAround(FindHintCell(), regions) : PickUnplaced(regions)) {
    // Only pieces really placed count towards the stagger, so the delays run 0, 0.1, 0.2 with no
    // gap for those already in place.
    if (!piece->isPlaced) PlaceByHint(piece, kAppearStagger * placed++);
  }
  RelocateNewRegions(false, 0);
  // Checked once, after the whole square is down, so a win is handled a single time.
  if (placed > 0 && IsSolved()) WinHandler();
}

void LevelLayer::PlaceByHint(PuzzleRegion* piece, float appearDelay) {
  ReleaseRegion(piece);
  // Read before anything moves the piece, because PutInField and inUse change the answer. A piece
  // on the board flies home from where it lies; one from the new zone, or not yet handed out, is
  // set at home and appears there.
  const bool onBoard = piece->inUse && !piece->inNewZone;
  if (!onBoard) {
    PutInField(piece, true);
    piece->setPosition(piece->homePos);
    piece->setRotation(0);
    piece->setScale(1);
  }
  // A placed piece does not stay among the loose ones of the field, whichever way it came.
  std::erase(fieldRegions, piece);
  piece->inUse = true;
  piece->KillConnections();
  piece->Activate();
  piece->FixPhysics(fieldOffset);
  piece->UpdateRealPoints();
  piece->ResetTail();
  SetTier(piece, Tier::Placed);

  if (onBoard) {
    FlyTo(piece, piece->homePos);
    // The shadow is a separate node and needs a flight of its own, ending at its usual offset from
    // the piece.
    FlyTo(piece->shadow, piece->homePos + piece->shadowOffset);
  } else {
    piece->SyncShadow();
    piece->SetShown(true);
    piece->AppearanceAnim(appearDelay);
  }
  RunParticlesForRegion(piece, onBoard ? kFlightTime : 0);
  GetNextRegionsAndPutIt(piece);
}
