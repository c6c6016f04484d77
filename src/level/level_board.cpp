// Setting the level up: the field with its frame and background, the strip of the new zone, and the walls.

#include <algorithm>

#include "data/config_loader.h"
#include "data/profile.h"
#include "engine/base/game_thread.h"
#include "engine/base/log.h"
#include "engine/base/memory.h"
#include "engine/scene/draw_node.h"
#include "frontend/menu/main_menu.h"
#include "frontend/scene/main_scene.h"
#include "level/cut/jigsaw_generator.h"
#include "level/level_layer.h"
#include "level/main_container.h"
#include "level/physics.h"
#include "level/saved_puzzle.h"
#include "ui/mox_shared_settings.h"

using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// In the layer.
constexpr int kZoneStripZ = 50;
constexpr int kZoneZ = 100;
constexpr int kHudZ = 1000;
// In the field.
constexpr int kBackgroundZ = -1;
constexpr int kGridZ = 99;
constexpr int kHintZ = 100;

constexpr float kFieldMargin = 1.02f;  // times the picture
constexpr float kZoomIn = 1.3f;
constexpr float kSnapUnitOfCell = 0.1f;
constexpr float kSnapBonusWithRotation = 1.5f;
constexpr uint8_t kFrameOpacity = 100;
constexpr float kFrameThickness = 5;  // design units at the picture's own size
constexpr engine::Color3 kZoneStripTint{220, 220, 220};
constexpr float kWallThickness = 20;
constexpr float kWallDistance = 20;  // from the field's edge to the wall's middle

// The large backgrounds have two pixels for each design unit.
float PixelsPerUnit() { return MOXSharedSettings::hiRes ? 2 : 1; }

// Null when the picture is missing.
engine::Texture* LoadBackground() {
  const Sprite* sprite =
      ConfigLoader::GetInstance()->GetBackground(Profile::GetInstance()->bgPic)->GetSprite();
  return sprite ? sprite->getTexture() : nullptr;
}

// The scales that make a background reach a little beyond the field, on each axis.
Vec2 ScalesToCover(Size field, Size background) {
  return {field.width / background.width * 1.05f, (field.height + 80) / background.height};
}

void ShowOnZoneStrip(Sprite* strip, engine::Texture* background) {
  strip->setTexture(background);
  strip->setTextureRect({0, 0, LevelLayer::newZoneWidth * PixelsPerUnit(), background->getSize().height});
}

template <typename T>
T* AddNew(engine::Node* parent, int z) {
  T* node = engine::create<T>();
  parent->addChild(node, z);
  return node;
}

}  // namespace

LevelLayer::LevelLayer() = default;

LevelLayer::~LevelLayer() {
  engine::log("Level destructor");
  if (mainContainer) mainContainer->world = nullptr;
  // Otherwise the cache would keep the pieces, and their atlas page, until the next puzzle is cut. A level
  // that has followed this one may have cut the same picture already, and its pieces stay.
  for (const PuzzleRegion* region : regions) {
    const std::string key = PieceTextureKey(region->row, region->col);
    if (engine::textures::find(key) == region->imageSprite->getTexture()) engine::textures::remove(key);
  }
  // The level's nodes, bodies and pictures are all gone by the next frame. What they leave between the
  // blocks that the menu and the records keep would otherwise stay with the process, a little more with
  // every puzzle.
  engine::postToGameThread(engine::releaseFreedMemory);
}

bool LevelLayer::init() {
  ListenToInput();
  colorNumber = Profile::GetInstance()->bgNum;
  return true;
}

void LevelLayer::Init(int packUid, int picUid, int seed, int rows, int cols, bool rotate, eGameMode gameMode,
                      eInitMode initMode, bool newGame, int rewardCoins, int difficulty) {
  this->packUid = packUid;
  this->picUid = picUid;
  this->seed = seed;
  this->rows = rows;
  this->cols = cols;
  this->rotate = rotate;
  this->gameMode = gameMode;
  this->initMode = initMode;
  this->rewardCoins = rewardCoins;
  this->difficulty = difficulty;
  alreadyCompleted =
      std::ranges::any_of(Profile::GetInstance()->GetCompletedPuzzle(packUid, picUid, rows, cols),
                          [rotate](const CompletedPuzzle& record) { return record.rotate == rotate; });

  mainContainer = AddNew<MainContainer>(this, 0);
  snapPreviewNode = AddNew<engine::DrawNode>(mainContainer, 0);
  hintLayer = AddNew<engine::Node>(mainContainer, kHintZ);
  gridNode = AddNew<engine::DrawNode>(mainContainer, kGridZ);
  hudNode = AddNew<engine::Node>(this, kHudZ);
  BuildHud();
  UpdateHintsUi();
  Disable();

  if (LoadPicture()) {
    InitWorld();
    if (GeneratePuzzle(newGame)) return;
  }
  engine::log("Cannot cut a puzzle from %s", picPath.c_str());
  setVisible(false);
  // Not at once: the main scene has yet to put the level on its stack.
  runAfter(0, [this] {
    MainScene::instance->CloseLoadingDialog();
    ReturnToMenu();
  });
}

const PuzzlePack& LevelLayer::GetPack() const { return *ConfigLoader::GetInstance()->GetPuzzlePack(packUid); }

void LevelLayer::ReturnToMenu() {
  MainScene* scene = MainScene::instance;
  scene->CloseLevel();
  scene->ShowMainMenu();
  scene->mainMenu->ShowMainLayer(-1, false);
}

bool LevelLayer::LoadPicture() {
  picPath = GetPack().GetLocalPicPath(picUid);
  pictureSprite = GetPack().GetPuzzleSprite(picUid);
  if (!pictureSprite) return false;
  pictureSprite->setOpacity(0);
  pictureSprite->setVisible(false);
  mainContainer->addChild(pictureSprite, 0);

  picSize = pictureSprite->getContentSize();
  cellSize = {picSize.width / cols, picSize.height / rows};
  cellWidth = cellSize.width;
  snapUnit =
      kSnapUnitOfCell * std::min(cellSize.width, cellSize.height) * (rotate ? kSnapBonusWithRotation : 1);

  const Size window = engine::windowSize();
  newZoneNode = AddNew<engine::Node>(this, kZoneZ);
  newZoneNode->setContentSize({newZoneWidth, window.height});
  newZoneNode->setPosition(window.width - newZoneWidth, 0);

  FitField();
  AddPictureFrame();
  AddBackground();
  ArrangeClock();
  return true;
}

// The field takes the shape of the window left of the new zone, with the picture in its middle.
void LevelLayer::FitField() {
  const Size room(newZoneNode->getPositionX(), engine::windowSize().height);
  boardWidth = static_cast<int>(room.width);
  fieldSize = picSize * kFieldMargin;
  fieldSize.width = std::max<float>(fieldSize.width, boardWidth);
  const float aspect = room.width / room.height;
  if (room.width / fieldSize.width > room.height / fieldSize.height) {
    fieldSize.width = fieldSize.height * aspect;
  } else {
    fieldSize.height = fieldSize.width / aspect;
  }
  fieldOffset = fieldSize.center() - picSize.center();
  pictureSprite->setPosition(fieldSize.center());

  const Vec2 posScale = MOXSharedSettings::posScale;
  minZoom = std::min(room.width / fieldSize.width, room.height / fieldSize.height);
  maxZoom = kZoomIn * std::min(posScale.x, posScale.y) * (MOXSharedSettings::hiRes ? 1 : kZoomIn);
  maxZoom = std::max(maxZoom, minZoom);
  mainContainer->setScale(minZoom);
}

engine::Rect LevelLayer::GetFrameBox() const {
  const float thickness = kFrameThickness * PixelsPerUnit();
  const Vec2 corner =
      fieldSize.center() - Vec2(picSize.width / 2 + thickness, picSize.height / 2 + thickness);
  return mainContainer->getWorldTransform().boundsOf(
      {corner, {picSize.width + 2 * thickness, picSize.height + 2 * thickness}});
}

void LevelLayer::AddPictureFrame() {
  const float thickness = kFrameThickness * PixelsPerUnit();
  const auto addStrip = [this](Size size, Vec2 fromMiddle) {
    Sprite* strip = Sprite::fromFile("gfx/WhiteSquare.png");
    if (!strip) return;
    strip->setScale(size.width / strip->getContentSize().width, size.height / strip->getContentSize().height);
    strip->setPosition(fieldSize.center() + fromMiddle);
    strip->setOpacity(kFrameOpacity);
    mainContainer->addChild(strip, 0);
  };
  for (const float side : {-1.0f, 1.0f}) {
    addStrip({thickness, picSize.height + 2 * thickness}, {side * (picSize.width + thickness) / 2, 0});
    addStrip({picSize.width, thickness}, {0, side * (picSize.height + thickness) / 2});
  }
}

void LevelLayer::AddBackground() {
  bgNode = AddNew<engine::Node>(mainContainer, kBackgroundZ);
  bgSprite = AddNew<Sprite>(bgNode, 0);
  bgSprite->setPosition(fieldSize.center());

  newZoneBg = AddNew<Sprite>(this, kZoneStripZ);
  newZoneBg->setAnchor({1, 0});
  newZoneBg->setPosition(engine::windowSize().width + 5 * PixelsPerUnit(), 0);
  newZoneBg->setScale(1 / PixelsPerUnit());
  newZoneBg->setColor(kZoneStripTint);

  engine::Texture* background = LoadBackground();
  if (!background) return;
  bgSprite->setTexture(background);
  const Vec2 scales = ScalesToCover(fieldSize, background->getSize());
  bgSprite->setScale(std::max(scales.x, scales.y));
  ShowOnZoneStrip(newZoneBg, background);
}

void LevelLayer::UpdateBgPic() {
  engine::Texture* background = LoadBackground();
  if (!background) return;
  bgSprite->setTexture(background);
  const Vec2 scales = ScalesToCover(fieldSize, background->getSize());
  bgSprite->setScale(scales.x, scales.y);
  ShowOnZoneStrip(newZoneBg, background);
}

void LevelLayer::InitWorld() {
  contactFilter = std::make_unique<CustomContactFilter>();
  world = std::make_unique<b2World>(b2Vec2_zero);
  world->SetContactFilter(contactFilter.get());
  mainContainer->world = world.get();

  // The right side stays open, towards the new zone.
  const Vec2 middle = fieldSize.center();
  CreateBox(world.get(), {kWallThickness, fieldSize.height}, {-kWallDistance, middle.y});
  CreateBox(world.get(), {fieldSize.width, kWallThickness}, {middle.x, fieldSize.height + kWallDistance});
  groundBody = CreateBox(world.get(), {fieldSize.width, kWallThickness}, {middle.x, -kWallDistance});
}
