// Leaving a puzzle unfinished, and finding it again as it was.

#include <algorithm>

#include "data/profile.h"
#include "data/puzzle_pack.h"
#include "engine/base/log.h"
#include "level/framed_pic.h"
#include "level/level_layer.h"
#include "level/saved_puzzle.h"

using engine::Vec2;

namespace {

// Pieces that were saved as joined are joined again when they lie this close.
constexpr float kRejoinReach = 20;  // pixels
constexpr float kRejoinAngle = 25;  // degrees
// All restored loose pieces share these two values, so each restored shadow at 2005 lies under
// each restored piece at 2010.
constexpr int kRestoredShadowZ = 2005;
constexpr int kRestoredPieceZ = 2010;

// The position is stored with the field offset added, the form in which RestoreRegion hands it to
// SetBodyTransform. Of the joins only a yes or no is kept; the partners are found again by how
// close their edges lie.
SavedPiece Describe(const PuzzleRegion* region, Vec2 fieldOffset) {
  return {.row = region->row,
          .col = region->col,
          .isPlaced = region->isPlaced,
          .inNewZone = region->inNewZone,
          .position = region->getPosition() + fieldOffset,
          .rotation = region->getRotation(),
          .inUse = region->inUse,
          .isAsleep = region->isAsleep,
          .boardTime = region->boardTime,
          .joined = region->HasConnections()};
}

}  // namespace

void LevelLayer::SaveProgress() {
  SavedPuzzle saved{.colorNumber = colorNumber,
                    .rows = rows,
                    .cols = cols,
                    .seed = seed,
                    .rotate = rotate,
                    .gameMode = gameMode,
                    .initMode = initMode,
                    .levelTimer = levelTimer,
                    .hintsPic = hintsPic,
                    .hintsSquare = hintsSquare,
                    .hintsRandom = hintsRandom,
                    .levelCoins = levelCoins,
                    .levelExp = levelExp,
                    .levelScore = levelScore,
                    .picHintBought = picHintBought,
                    .picOn = picOn};
  if (framedPic && framedPic->shown) saved.framedPic = {framedPic->getPosition(), framedPic->box};
  for (const PuzzleRegion* region : regions) {
    if (!region->inNewZone) saved.pieces.push_back(Describe(region, fieldOffset));
  }
  // Waiting pieces are skipped above and appended here in the order of newZoneRegions, so that
  // ApplySave, walking the list from the front, queues them in that same order.
  for (const PuzzleRegion* region : newZoneRegions) saved.pieces.push_back(Describe(region, fieldOffset));
  const bool boardWritten = saved.Store(GetPack(), picUid);
  if (!boardWritten) engine::log("Cannot save the puzzle %d_%d", packUid, picUid);

  // The count becomes a float before the division below: 30 placed out of 120 gives 0.25, where
  // whole numbers would give 0.
  const auto placed = static_cast<float>(std::ranges::count(regions, true, &PuzzleRegion::isPlaced));
  Profile* profile = Profile::GetInstance();
  profile->AddOrUpdateProgress(packUid, picUid, rows, cols, placed / regions.size(), engine::now(), rotate,
                               gameMode, true);
  profile->Save(boardWritten);
}

bool LevelLayer::ApplySave() {
  if (!progressDoc) return false;
  const SavedPuzzle& saved = *progressDoc;
  // The loop below finds pieces by row and column, so a save of another grid would reach the wrong
  // piece or run past the end. Such a save loses its progress entry, and as nothing has been
  // assigned yet, the level stays as it was built.
  if (!saved.usable || saved.rows != rows || saved.cols != cols || saved.rotate != rotate) {
    Profile::GetInstance()->DeleteProgress(packUid, picUid);
    Profile::GetInstance()->Save();
    return false;
  }

  colorNumber = saved.colorNumber;
  levelTimer = saved.levelTimer;
  hintsPic = saved.hintsPic;
  hintsSquare = saved.hintsSquare;
  hintsRandom = saved.hintsRandom;
  levelCoins = saved.levelCoins;
  levelExp = saved.levelExp;
  levelScore = saved.levelScore;
  picHintBought = saved.picHintBought;
  RestoreHud(saved);

  std::vector<PuzzleRegion*> joined;
  for (const SavedPiece& piece : saved.pieces) {
    // With 6 columns, the piece at row 2, column 1 is found at index 2 * 6 + 1 = 13.
    PuzzleRegion* region = regions[piece.row * cols + piece.col];  // still in the order of building
    RestoreRegion(region, piece);
    if (piece.joined && std::ranges::count(fieldRegions, region) > 0) joined.push_back(region);
  }
  // Joining waits until the whole list is restored, because the partner of a piece may come later
  // in it and would not yet lie in its saved place.
  RestoreJoins(joined);
  // Only now, because a piece that has shrunk to nothing touches no neighbour.
  for (PuzzleRegion* region : regions) {
    if (region->inUse) PopUp(region);
  }
  return true;
}

void LevelLayer::RestoreHud(const SavedPuzzle& saved) {
  UpdateScore();
  if (saved.picOn) SwitchPicTip(true);
  if (!saved.framedPic) return;
  ShowFramedPic();
  // The window may have been larger then, and a picture larger than it would hide its close button.
  const engine::Size window = engine::windowSize();
  const engine::Size box = saved.framedPic->box;
  framedPic->PlaceAt(saved.framedPic->position);
  // Each side is limited by itself: a box of 900 by 500 in a window of 800 by 600 is passed on as
  // 800 by 500.
  framedPic->FitInto({std::min(box.width, window.width), std::min(box.height, window.height)});
}

// The cases are tried in this order, so a placed piece goes home whatever its other flags say, and
// inNewZone counts only for a piece that is in use.
void LevelLayer::RestoreRegion(PuzzleRegion* region, const SavedPiece& saved) {
  if (saved.isPlaced) {
    StartInPlace(region);
    region->Deactivate(false);
    if (saved.isAsleep) FallAsleep(region);
  } else if (!saved.inUse) {
    region->Deactivate(false);
    region->SetShown(false);
  } else if (saved.inNewZone) {
    QueueInNewZone(region, saved.rotation);
  } else {
    region->Activate();
    region->inUse = true;
    region->SetBodyTransform(saved.position, saved.rotation);
    KeepOnField(region);
    region->SyncSprite(fieldOffset);
    region->UpdateRealPoints();
    PutInField(region, false);
    region->SetShown(true);
    region->shadow->setZOrder(kRestoredShadowZ);
    region->setZOrder(kRestoredPieceZ);
  }
  // Set last, so that it overrides whatever the calls above did to the time. RewardPlacement takes
  // points off by it.
  region->boardTime = saved.boardTime;
}

void LevelLayer::RestoreJoins(const std::vector<PuzzleRegion*>& joined) {
  for (PuzzleRegion* region : joined) {
    for (PuzzleRegion* other : joined) {
      if (other != region && region->HasRealSharedEdge(other, kRejoinReach, kRejoinAngle))
        region->WeldTo(other);
    }
  }
}

void LevelLayer::DeleteProgress() {
  Profile::GetInstance()->DeleteProgressFromPack(packUid, picUid);
  Profile::GetInstance()->DeleteProgress(packUid, picUid);
}
