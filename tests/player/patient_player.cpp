/*
 * Finds a way out of an unknown state of the game, or solves the puzzle that is open, by looking,
 * making a move and looking again. Both public methods are loops with a limit, so a screen that
 * never answers ends in an exception instead of a hang. FinishPuzzle uncovers the level and tries
 * one piece an attempt; a runtime_error on the way is kept as the reason and the next attempt goes
 * on from there. The attempt number chooses both the piece and the spot it is pulled to, so that
 * repeated failures lead to different moves.
 */
#include "player/patient_player.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "frontend/menu/main_menu.h"
#include "frontend/menu/tabs/menu_shop_layer.h"
#include "frontend/scene/main_scene.h"
#include "level/framed_pic.h"
#include "level/main_container.h"
#include "ui/layout/mox_layout.h"

using engine::Vec2;

namespace {

constexpr int kMostTaps = 120;
constexpr int kMostAttempts = 40;  // in a row, without a piece placed
constexpr float kGlance = 0.5f;    // seconds between two taps
constexpr float kAllTheWay = 100;  // notches of the wheel

bool IsInWindow(Vec2 point) { return engine::Rect({}, engine::windowSize()).contains(point); }

void Zoom(float notchesOut, Vec2 focus) { engine::stage().input().wheel(notchesOut, focus); }

}  // namespace

void PatientPlayer::ReturnToMenu() {
  const MainScene& scene = player.Scene();
  for (int taps = 0; taps < kMostTaps; ++taps) {
    // Being on top is not enough: the shop tab has to show after one tap and be gone after the
    // next. If a link of that chain fails, the loop waits a glance and starts over.
    if (!scene.mainMenu || player.TopScreen() != scene.mainMenu || scene.loadingDialog) {
      BackOut();
    } else if (TapIfOffered("BUTTON_SHOP") && scene.mainMenu->shopLayer &&
               IsShown(scene.mainMenu->shopLayer) && TapIfOffered("BUTTON_MAIN") &&
               !IsShown(scene.mainMenu->shopLayer)) {
      return;
    }
    rig.RunFor(kGlance);
  }
  const engine::Node* top = player.TopScreen();
  throw std::runtime_error(std::string("there is no way on from ") +
                           (top ? typeid(*top).name() : "an empty scene"));
}

void PatientPlayer::BackOut() {
  const LevelLayer* level = player.Scene().levelLayer;
  // This does not end the call: a button may still be tapped after the picture has been put away.
  if (level && level == player.TopScreen() && !level->levelCompleted) PutFramedPictureAway();
  // The order matters, as only the first handle on offer is tapped. The level's menu is opened
  // only if nothing offers to close, postpone, confirm or exit.
  for (const char* handle : {"BUTTON_CLOSE", "BUTTON_LATER", "BUTTON_OK", "BUTTON_EXIT", "BUTTON_MENU"}) {
    if (TapIfOffered(handle)) return;
  }
}

bool PatientPlayer::TapIfOffered(const std::string& handle) {
  const auto* button = dynamic_cast<MOXLayoutButton*>(player.Find(handle));
  if (!button || !button->enabled || !IsInWindow(CenterOf(button))) return false;
  rig.Tap(button);
  return true;
}

void PatientPlayer::FinishPuzzle() {
  player.WaitUntil("the puzzle is cut", [this] { return puzzle.Level().levelRunning; });
  std::string trouble;
  for (int attempt = 0; !puzzle.Level().levelCompleted; ++attempt) {
    if (attempt == kMostAttempts) {
      throw std::runtime_error("the puzzle cannot be solved: " + trouble + "\n" + puzzle.LookAtBoard());
    }
    const int placed = puzzle.CountPlaced();
    try {
      ClearTheView();
      // Clearing the view taps and runs frames, so the level may have been completed meanwhile.
      if (!puzzle.Level().levelCompleted) TryToPlace(attempt);
    } catch (const std::runtime_error& error) {
      trouble = error.what();
      // An exception between PickUp and Drop leaves a finger down, which would spoil the next
      // press.
      engine::stage().input().cancelAllTouches();
    }
    // The loop's increment turns -1 into 0, so only attempts in a row without progress count
    // towards the limit.
    if (puzzle.CountPlaced() > placed) attempt = -1;
  }
}

void PatientPlayer::ClearTheView() {
  for (int taps = 0; player.TopScreen() != &puzzle.Level(); ++taps) {
    if (taps == kMostTaps) throw std::runtime_error("the level stays covered");
    BackOut();
    rig.RunFor(kGlance);
  }
  PutFramedPictureAway();
  // A tap beside a menu closes it.
  if (player.Sees("GROUP_BUTTONS") || player.Sees("GROUP_HINTS")) {
    rig.Tap(Vec2(engine::windowSize().width / 2, engine::windowSize().height - 1));
    rig.RunFor(kGlance);
  }
  Zoom(kAllTheWay, {});
}

void PatientPlayer::PutFramedPictureAway() {
  const FramedPic* framed = puzzle.Level().framedPic;
  if (!framed || !framed->shown) return;
  if (!IsInWindow(CenterOf(framed->closeButton))) {
    const Vec2 middle = CenterOf(framed->picture);
    const engine::Size window = engine::windowSize();
    // The picture's middle may itself be outside, so the grip is kept one unit within the window.
    const Vec2 grip(std::clamp(middle.x, 1.0f, window.width - 1),
                    std::clamp(middle.y, 1.0f, window.height - 1));
    // The drag covers half the way from the close button to the window's middle. With the button
    // at 1300 in a window 1024 wide, that is (512 - 1300) / 2 = -394.
    rig.Drag(grip, grip + (window.center() - CenterOf(framed->closeButton)) / 2);
  }
  // Looked at again, because one drag may not be enough; the picture then stays until a later
  // call.
  if (IsInWindow(CenterOf(framed->closeButton))) rig.Tap(framed->closeButton);
}

bool PatientPlayer::IsWithinReach(Vec2 point) const {
  return IsInWindow(point) && std::ranges::none_of(NodesBelow<MOXLayoutButton>(puzzle.Level().buttonsLayout),
                                                   [point](const MOXLayoutButton* button) {
                                                     return button->enabled && button->IsHit(point);
                                                   });
}

std::optional<Vec2> PatientPlayer::FindGrip(const PuzzleRegion* piece) const {
  constexpr int kSteps = 6;  // from the middle to the edge
  // Cells 120 wide give steps of 10, so the grid runs from -60 to 60 about the piece's middle. The
  // scan begins at a corner and takes the first point that is on the piece's outline and in reach.
  const engine::Size step = puzzle.Level().cellSize * (0.5f / kSteps);
  for (int x = -kSteps; x <= kSteps; ++x) {
    for (int y = -kSteps; y <= kSteps; ++y) {
      const Vec2 local(static_cast<float>(x) * step.width, static_cast<float>(y) * step.height);
      if (piece->IsPointInPoly(local) && IsWithinReach(piece->toWorld(local))) return piece->toWorld(local);
    }
  }
  return std::nullopt;
}

// A piece that a button hides whole comes out from under it when the board is zoomed in on its corner.
void PatientPlayer::DragIntoTheOpen(const PuzzleRegion* piece, int attempt) {
  const engine::Size window = engine::windowSize();
  if (!FindGrip(piece)) {
    const Vec2 at = puzzle.WhereIs(piece);
    Zoom(-kAllTheWay,
         {at.x < window.width / 2 ? 0 : window.width, at.y < window.height / 2 ? 0 : window.height});
  }
  // The zoom has moved the piece, so an earlier grip would be out of date.
  if (const auto grip = FindGrip(piece)) {
    // Gives -2 to 2 across and -1 to 1 down, in sixths of the window's height: 15 spots before one
    // repeats. Attempt 4 gives 2 and 0, which is 256 to the side in a window 768 high.
    const Vec2 elsewhere(static_cast<float>(attempt % 5 - 2), static_cast<float>(attempt % 3 - 1));
    rig.Press(*grip);
    rig.Slide(window.center() + elsewhere * (window.height / 6), 20);
    rig.RunFor(kGlance);
    rig.Release();
  }
  Zoom(kAllTheWay, {});
  rig.RunFor(kGlance);
}

// After a failure it is another piece's turn, and that is first pulled away from whatever lies about it.
void PatientPlayer::TryToPlace(int attempt) {
  const LevelLayer& level = puzzle.Level();
  std::vector<PuzzleRegion*> pieces = level.fieldRegions;
  if (!level.newZoneRegions.empty()) pieces.push_back(level.newZoneRegions.front());
  PuzzleRegion* piece = pieces.empty() ? puzzle.NextPiece() : pieces[attempt % pieces.size()];
  // The first two attempts leave a piece where it is if its middle can be touched. Pieces still in
  // the new zone are not pulled at all.
  if (!piece->inNewZone && (attempt > 1 || !IsWithinReach(puzzle.WhereIs(piece))))
    DragIntoTheOpen(piece, attempt);
  // Place grips the middle, so that must be in reach by now. The pull may also have placed the
  // piece already; if neither holds, the attempt passes without a move.
  if (!piece->isPlaced && (piece->inNewZone || IsWithinReach(puzzle.WhereIs(piece)))) puzzle.Place(piece);
}
