/*
 * Walks through the menus with taps and drags, as far as a running puzzle and back. Searches for a
 * pack or a picture share ScrollToTile, which looks through the tiles that exist and, if none
 * matches, scrolls to a row that is not built yet to bring more into being. ScrollTo does the
 * dragging and lets the list rest after each drag, so that it judges a position only once the
 * fling is over. OpenPack has to come before PickPicture when the picture is in a pack view.
 */
#include <algorithm>
#include <stdexcept>

#include "frontend/menu/main_menu.h"
#include "frontend/menu/pack_info_layer.h"
#include "frontend/menu/rows/menu_row.h"
#include "frontend/menu/tabs/tab_list.h"
#include "frontend/menu/tiles/pack_face_node.h"
#include "frontend/menu/tiles/picture_tile.h"
#include "frontend/scene/main_scene.h"
#include "player/layout_faults.h"
#include "player/player.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr float kBuildTime = 2.5f;  // for the rows and tiles in view to appear
constexpr float kRestTime = 1;      // for a fling to end
constexpr float kEdge = 40;         // nearer the view's edge than this is not well in view
constexpr float kLongestDrag = 250;
constexpr int kMostDrags = 200;

// The view that scrolls on the top screen.
Node* ScrollingView(const Player& player) {
  Node* packView = player.Scene().packInfoLayer;
  // The pack view counts only while it is on top; otherwise the open tab's list is the one to
  // scroll.
  return packView && packView == player.TopScreen() ? packView : &player.OpenList();
}

// Rows make their tiles only when they come into view, so the search may have to scroll.
template <typename Tile, typename Match>
Tile* ScrollToTile(Player& player, const std::string& what, Match match) {
  // Each pass returns a tile or waits until one more row is built. When no unbuilt row is left,
  // the search throws.
  for (;;) {
    const std::vector<Tile*> tiles = NodesBelow<Tile>(ScrollingView(player));
    if (const auto found = std::ranges::find_if(tiles, match); found != tiles.end()) {
      // A tile can be found before it is built, so it is brought into view first and waited for
      // afterwards.
      player.ScrollTo(*found);
      player.WaitUntil(what, [&] { return (*found)->IsBuilt(); });
      return *found;
    }

    const std::vector<MenuRow*> rows = player.OpenList().GetListedRows();
    const auto unseen = std::ranges::find(rows, false, &MenuRow::IsBuilt);
    if (unseen == rows.end()) throw std::runtime_error("the menu does not show " + what);
    player.ScrollTo(*unseen);
    player.WaitUntil("a row", [&] { return (*unseen)->IsBuilt(); });
  }
}

}  // namespace

void Player::OpenTab(const std::string& button) {
  Tap(button);
  rig.RunFor(kBuildTime);
}

void Player::OpenPack(int packUid) {
  rig.Tap(ScrollToPack(packUid));
  // Asked without a frame in between: the layer must exist by the time the tap returns.
  if (!Scene().packInfoLayer) throw std::runtime_error("the pack did not open");
  rig.RunFor(kRestTime);
}

void Player::PickPicture(int packUid, int picUid) {
  rig.Tap(ScrollToPicture(packUid, picUid));
  WaitFor("BUTTON_PLAY");
}

void Player::PlayFromMenu(int packUid, int picUid, int option, bool rotate) {
  OpenPack(packUid);
  PickPicture(packUid, picUid);
  Tap("BUTTON_PIECES" + std::to_string(option));
  Tap(rotate ? "BUTTON_ROTATION2" : "BUTTON_ROTATION1");
  Tap("BUTTON_PLAY");
  WaitForPuzzle();
}

void Player::ContinuePuzzle() {
  // Any picture tile matches, so the first in the tree is taken. The wait for TEXT_CONTINUE then
  // confirms that it holds an unfinished puzzle.
  rig.Tap(ScrollToTile<PictureTile>(*this, "an unfinished puzzle", [](const PictureTile*) { return true; }));
  WaitFor("TEXT_CONTINUE");
  Tap("BUTTON_PLAY");
  WaitForPuzzle();
}

void Player::LeavePuzzle() {
  Tap("BUTTON_MENU");
  Tap("BUTTON_EXIT");
  WaitForMenu();
}

TabList& Player::OpenList() const {
  if (MainMenu* menu = Scene().mainMenu) {
    for (TabList* list : NodesBelow<TabList>(menu)) {
      if (list->isVisible()) return *list;
    }
  }
  throw std::runtime_error("no tab is open");
}

PackFaceNode* Player::ScrollToPack(int packUid) {
  return ScrollToTile<PackFaceNode>(*this, "pack " + std::to_string(packUid), [&](const PackFaceNode* face) {
    // A face that is held back is passed over, and the search goes on to another of the same pack.
    return face->GetPackUid() == packUid && !face->IsHeldBack();
  });
}

PictureTile* Player::ScrollToPicture(int packUid, int picUid) {
  return ScrollToTile<PictureTile>(*this, "picture " + std::to_string(picUid), [&](const PictureTile* tile) {
    return tile->GetPackUid() == packUid && tile->GetPicUid() == picUid;
  });
}

void Player::ScrollTo(const Node* node) {
  const Rect view = BoxOf(ScrollingView(*this));
  const Vec2 middle = view.center();
  // Half the distance is dragged, as the fling adds to it, and at most 250. A node 400 below the
  // middle gives -200, one 800 below gives -250.
  const auto pull = [](float distance) { return std::clamp(distance / 2, -kLongestDrag, kLongestDrag); };

  for (int drags = 0; drags < kMostDrags; ++drags) {
    const Vec2 at = CenterOf(node);
    // In a view 700 high, a node up to 310 from the middle is well in view. Height is settled
    // first, because the sideways drag below starts at the node's own height and has to touch its
    // strip.
    if (std::abs(at.y - middle.y) > view.height / 2 - kEdge) {
      rig.Drag(middle, middle + Vec2(0, pull(middle.y - at.y)), 30);
    } else if (std::abs(at.x - middle.x) > view.width / 2 - kEdge) {
      rig.Drag({middle.x, at.y}, {middle.x + pull(middle.x - at.x), at.y}, 30);
    } else {
      return;
    }
    rig.RunFor(kRestTime);
  }
  throw std::runtime_error("scrolling did not bring it into view");
}
