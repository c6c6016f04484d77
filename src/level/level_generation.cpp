// Cutting the picture, one piece a frame so that the loading screen stays alive, and setting the pieces out.

#include <algorithm>
#include <cstdlib>

#include "core/base/random.h"
#include "data/profile.h"
#include "data/puzzle_pack.h"
#include "engine/base/log.h"
#include "engine/scene/draw_node.h"
#include "frontend/app/sound_manager.h"
#include "frontend/dialogs/loading_dialog.h"
#include "frontend/scene/main_scene.h"
#include "level/cut/jigsaw_generator.h"
#include "level/level_layer.h"
#include "level/main_container.h"
#include "level/physics.h"
#include "level/saved_puzzle.h"

using engine::Sprite;
using engine::Vec2;
namespace act = engine::act;

namespace {

// Seconds.
constexpr float kNextPieceDelay = 0.001f;
constexpr float kWholePictureTime = 0.2f;
// Lasts as long as the fade that SetInitialState starts, so the pieces are hidden and handed out
// once they have faded.
constexpr float kHandOutDelay = 0.25f;
constexpr float kFirstRiseDelay = 0.4f;
constexpr float kTutorialDelay = 1;

constexpr int kBuiltShadowZ = 5;
constexpr int kBuiltPieceZ = 10;
// The count is rounded up, so even a tiny puzzle gets one: 12 pieces give (96 + 99) / 100 = 1, and
// 100 pieces give 8. Two draws may hit the same piece, hence "at most".
constexpr int kPercentInPlace = 8;  // of a fresh puzzle, at most
constexpr float kSmallestCell = 4;  // pixels; less than that makes no shape for the physics
constexpr int kDragTutorial = 4;
constexpr int kTurnTutorial = 5;

// The shadow is the piece's own texture, tinted black and half hidden by opacity, so it follows
// the cut exactly. The tag lets the sprite be found again inside the polygon.
CustomPolygon* MakeShadow(engine::Texture* texture) {
  Sprite* sprite = Sprite::fromTexture(texture);
  sprite->setColor(engine::kBlack);
  sprite->setOpacity(PuzzleRegion::kShadowOpacity);
  sprite->setTag(PuzzleRegion::kShadowTag);
  auto* shadow = engine::create<CustomPolygon>();
  shadow->addChild(sprite, 1);
  return shadow;
}

}  // namespace

// Prepares the cut and starts the chain of JSNextPiece calls; true means that cutting has begun,
// not that the pieces are ready. It returns false when the cells are too small or the generator
// can't start.
bool LevelLayer::GeneratePuzzle(bool newGame) {
  if (std::min(cellSize.width, cellSize.height) < kSmallestCell) return false;
  if (!newGame) progressDoc = SavedPuzzle::Load(GetPack(), picUid);
  // The seed must be settled before the generator's Init, since a saved game fits only the cut it
  // was played with. Without a usable save the seed stays as it was.
  if (progressDoc && progressDoc->usable) seed = progressDoc->seed;

  piecesNode = engine::create<engine::Node>();
  piecesNode->setPosition(fieldOffset);
  mainContainer->addChild(piecesNode, 0);

  engine::textures::removeUnused();
  generator = std::make_unique<JigsawGenerator>();
  if (!generator->Init(rows, cols, static_cast<int>(picSize.width), static_cast<int>(picSize.height), picPath,
                       seed)) {
    return false;
  }
  generator->BeginBuildPieces();
  if (LoadingDialog* loading = MainScene::instance->loadingDialog) loading->SwitchToLevelLoad();
  JSNextPiece();
  // Frames begin to arrive here, but update() returns at once until JSPiecesCompleted sets
  // levelRunning.
  scheduleUpdate();
  return true;
}

// Builds one piece and schedules the next call, so frames can be drawn in between. genRow and
// genCol carry the place from call to call, row by row: with three columns (0,2) is followed by
// (1,0).
void LevelLayer::JSNextPiece() {
  JigsawPiece piece;
  generator->BuildPiece(genRow, genCol, &piece);
  PuzzleRegion* region = AddRegion(std::move(piece));

  if (++genCol == cols) {
    genCol = 0;
    ++genRow;
  }
  const bool last = genRow == rows;
  region->SetShown(!last);
  if (last) {
    runAfter(kWholePictureTime, [this] { JSPiecesCompleted(); });
  } else {
    runAfter(kNextPieceDelay, [this] { JSNextPiece(); });
  }
}

PuzzleRegion* LevelLayer::AddRegion(JigsawPiece piece) {
  auto* region = engine::create<PuzzleRegion>();
  region->row = piece.row;
  region->col = piece.col;
  region->homePos = piece.center;
  // Tabs and blanks can move a piece's centre off that of its cell. For row 0, column 2 and cells
  // of 100 the cell's centre is (250, 50); a piece centred at (260, 50) gets (-10, 0).
  // FindHintCell adds this to homePos to get the cell back.
  region->cellCenterOffset =
      Vec2((piece.col + 0.5f) * cellSize.width, (piece.row + 0.5f) * cellSize.height) - piece.center;
  for (int k = 0; k < PuzzleRegion::kSides; ++k) region->srcVertices[k] = piece.corners[k].Position();
  region->TransposeVertices();
  for (const JigsawGridPoint& point : piece.outline)
    region->hitOutline.push_back(point.Position() - piece.center);

  engine::Texture* texture =
      engine::textures::add(PieceTextureKey(piece.row, piece.col), std::move(piece.resultImage));
  region->imageSprite = Sprite::fromTexture(texture);
  region->addChild(region->imageSprite);
  region->shadow = MakeShadow(texture);
  region->tailNode = engine::create<engine::DrawNode>();
  region->tailNode->setVisible(false);

  region->setPosition(region->homePos);
  region->SyncShadow();
  // The tail lies lowest, then the shadows, then the pieces, so no shadow falls on a neighbouring
  // piece while the picture is being built.
  piecesNode->addChild(region->tailNode, 0);
  piecesNode->addChild(region->shadow, kBuiltShadowZ);
  piecesNode->addChild(region, kBuiltPieceZ);
  region->InitPhysics(world.get(), fieldOffset);
  // Without the rotation mode a collision must not turn a piece, as the player would have no part
  // in turning it back.
  region->body->SetFixedRotation(!rotate);
  regions.push_back(region);
  return region;
}

// Row and column keep the keys of one picture apart: piece 5 of row 2 ends in "_piece_2_5".
std::string LevelLayer::PieceTextureKey(int row, int col) const {
  return engine::format("%s_piece_%d_%d", picPath.c_str(), row, col);
}

// Ends the cutting and chooses the start: the saved state if ApplySave accepts it, otherwise a
// fresh one. The loaded save is released only after that choice.
void LevelLayer::JSPiecesCompleted() {
  timerTick = 1;  // so that the first frame shows the clock
  generator->FinalizeBuildPieces();
  generator->Free();
  generator.reset();

  if (ApplySave()) {
    runAfter(kHandOutDelay, [this] { SetInitialState2AfterSave(); });
    UpdateHintsUi();
  } else {
    SetInitialState(eInitMode::Shuffled);
    runAfter(kHandOutDelay, [this] { SetInitialState2(); });
  }
  progressDoc.reset();

  SoundManager::PlaySound(sndStartLevel);
  // A dialog that the Java side has opened meanwhile keeps the input until it closes.
  if (MainScene::instance->GetLastLayer() == this) Enable();
  levelRunning = true;
  MainScene::instance->CloseLoadingDialog();
  runAfter(kTutorialDelay, [this] { ShowTutorial(); });
}

// Every puzzle starts by the same rule: a few pieces lie in place, and the rest are put away.
void LevelLayer::SetInitialState(eInitMode /*rule*/) {
  const int count = static_cast<int>(regions.size());
  std::vector<bool> inPlace(count);
  for (int draws = (count * kPercentInPlace + 99) / 100; draws > 0; --draws) {
    inPlace[static_cast<int>(RandomFraction() * (count - 1))] = true;
  }

  // Beyond the board sideways and below the field: a board 1000 wide, a zone of 200 and a field
  // 800 high give (1100, -400).
  const Vec2 parking(boardWidth + newZoneWidth * 0.5f, -fieldSize.height / 2);
  for (int i = 0; i < count; ++i) {
    PuzzleRegion* region = regions[i];
    if (inPlace[i]) {
      StartInPlace(region);
      PopUp(region);
      continue;
    }
    region->Deactivate(false);
    region->SetBodyTransform(parking, 0);
    region->SetScaleWithShadow(0);
    region->UpdateRealPoints();
    region->shadow->setVisible(false);
    region->nodeDriven = true;
    region->imageSprite->runAction(act::fadeOut(kHandOutDelay, engine::Ease::SineOut));
  }

  // A Fisher-Yates shuffle, each piece swapping with one at or before its own index. It has to
  // follow the loop above, because inPlace goes by index; afterwards an index in regions no longer
  // tells the row or column.
  for (int i = count - 1; i > 0; --i) std::swap(regions[i], regions[std::rand() % (i + 1)]);
}

void LevelLayer::StartInPlace(PuzzleRegion* region) {
  region->Activate();
  region->FixPhysics(fieldOffset);
  region->setPosition(region->homePos);
  region->SyncShadow();
  region->UpdateRealPoints();
  region->inUse = true;
  region->SetShown(true);
  SetTier(region, Tier::Placed);
}

// The delay is between 0.1 and 0.3 seconds, so the pieces don't all appear at the same moment.
void LevelLayer::PopUp(PuzzleRegion* region) {
  region->AppearanceAnim(0.1f + 0.2f * RandomFraction(), region->inNewZone);
}

// Second half of a fresh start, after the fade. Pieces in use are those set in place and are left
// alone; the others are hidden and reset before the new zone is filled from them.
void LevelLayer::SetInitialState2() {
  for (PuzzleRegion* region : regions) {
    if (region->inUse) continue;
    region->SetShown(false);
    region->SetVisibility();
    region->nodeDriven = false;
  }
  GetNextRegionsAndPutIt(nullptr);
  RelocateNewRegions(false, kFirstRiseDelay);
}

// A save may be from before the first pieces were handed out, so whatever is due is handed out now.
void LevelLayer::SetInitialState2AfterSave() {
  GetNextRegionsAndPutIt(nullptr);
  RelocateNewRegions(false, kFirstRiseDelay);
}

// The hints point at a waiting piece, so they wait for the strip to come to rest: on a busy machine the
// pieces may still be rising in.
void LevelLayer::ShowTutorial() {
  if (std::ranges::any_of(newZoneRegions, [](const PuzzleRegion* region) { return region->hasActions(); }))
    return runAfter(0, [this] { ShowTutorial(); });
  Profile* profile = Profile::GetInstance();
  // One tutorial a call at most: a player new to both sees dragging first, and turning only at a
  // later call, in a level with rotation.
  if (profile->t4 == 0) {
    MainScene::instance->ShowTutorialLayer(kDragTutorial);
    profile->t4 = 1;
  } else if (profile->t5 == 0 && rotate) {
    MainScene::instance->ShowTutorialLayer(kTurnTutorial);
    profile->t5 = 1;
  }
}
