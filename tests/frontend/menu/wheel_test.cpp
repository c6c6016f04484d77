/*
 * Rolls the mouse wheel over the menu's scrolling screens and holds the result against dragging
 * them. A Scrolling lets Progress measure a view as one number that grows towards the end, so the
 * same checks serve columns and rows. The screens are opened one after another in a single running
 * game, and their order matters: the last one leaves the pack view on top of the shop, which is
 * where the second half of the test begins.
 */
#include <cstdlib>
#include <functional>

#include "frontend/menu/pack_info_layer.h"
#include "frontend/menu/rows/packs_row_node.h"
#include "frontend/menu/rows/preview_line_node.h"
#include "frontend/menu/tabs/tab_list.h"
#include "frontend/menu/tiles/pack_face_node.h"
#include "frontend/menu/tiles/pack_info_item.h"
#include "frontend/menu/tiles/preview_line_item.h"
#include "menu_test.h"
#include "player/layout_faults.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr int64_t kDay = 24 * 60 * 60;
constexpr int64_t kMidJanuary2025 = 1736942400;
constexpr int kSpin = 100;      // notches, more than any of these lists needs to reach its end
constexpr float kRestTime = 3;  // for a fling and its spring-back to end
constexpr float kDragLength = 400;
constexpr int kMostDrags = 30;

// What a screen scrolls, seen from outside: a node that moves with it, the way it moves towards its end,
// where the cursor and the finger go, and which way a notch turns the wheel.
struct Scrolling {
  std::function<Node*()> mover;
  Vec2 onward;  // (0, 1) down a column, whose rows move up; (-1, 0) along a row
  Vec2 over;
  float scroll = 0;
  float sideways = 0;
};

class Wheel : public Menus {
 protected:
  // Projects the mover's centre on onward. With onward (-1, 0), a tile going from x = 300 to x =
  // 200 goes from -300 to -200, a progress of 100. The mover is asked anew at each call, so the
  // shared column measures whichever row is first at that moment.
  static float Progress(const Scrolling& view) {
    const Vec2 at = CenterOf(view.mover());
    return at.x * view.onward.x + at.y * view.onward.y;
  }

  // A notch a frame.
  void Spin(const Scrolling& view, int notches) {
    const float way = notches > 0 ? 1 : -1;
    Roll(view.over, view.scroll * way, view.sideways * way, std::abs(notches));
    RunFor(kRestTime);
  }

  // Drags 400 points along onward, half of them on either side of over, until a drag gains less
  // than half a point. The wait comes before the measurement because a fling past the end springs
  // back. After 30 drags without an end the test fails instead of going on.
  void DragToTheEnd(const Scrolling& view) {
    const Vec2 half = view.onward * (kDragLength / 2);
    for (int drags = 0; drags < kMostDrags; ++drags) {
      const float before = Progress(view);
      Drag(view.over - half, view.over + half, 5);
      RunFor(kRestTime);
      if (Progress(view) < before + 0.5f) return;
    }
    FAIL() << "the drags found no end";
  }

  Node* FirstListedRow() const { return player.OpenList().GetListedRows().front(); }
};

TEST_F(Wheel, TheWheelScrollsWhatADragScrollsAsFarAndOnlyOnTheScreenOnTop) {
  engine::setCalendar(kMidJanuary2025);
  LaunchAfter([] {
    LeaveUnfinished(kFlowers, 1, 0.5f, 1);
    AddShopPacks(100, 12, 1);
    for (int uid = 100; uid < 112; ++uid) Me().AddPackToBought(uid, uid, eBoughtType::Free);
    // Three days in each of three months: 1 to 3 days back is still January, 35 to 37 is December
    // and 65 to 67 is November.
    for (int daysAgo : {1, 2, 3, 35, 36, 37, 65, 66, 67}) ReceiveDaily(kMidJanuary2025 - daysAgo * kDay);
    for (int i = 0; i < 6; ++i) Config().ExportCustomPuzzle(StorePhoto(), 1536, 1024);
  });
  const Vec2 listMiddle = CenterOf(&player.OpenList());
  const Scrolling column{
      .mover = [this] { return FirstListedRow(); }, .onward = {0, 1}, .over = listMiddle, .scroll = 1};

  // Functions rather than finished views, since rows and tiles can be looked up only once their
  // screen is open. The movers hold row by value because they outlive the function that found it.
  const std::pair<const char*, std::function<Scrolling()>> screens[] = {
      {"the main tab", [&] { return column; }},
      {"a row of packs, sideways",
       [&] {
         auto* row = static_cast<PacksRowNode*>(Row("Recent"));
         player.ScrollTo(row);
         return Scrolling{.mover = [row] { return row->GetFaces().front(); },
                          .onward = {-1, 0},
                          .over = CenterOf(row),
                          .sideways = 1};
       }},
      {"the shop",
       [&] {
         player.OpenTab("BUTTON_SHOP");
         return column;
       }},
      {"the daily puzzles",
       [&] {
         player.OpenTab("BUTTON_DAILY");
         return column;
       }},
      {"my photos, whose one row takes the plain wheel",
       [&] {
         player.OpenTab("BUTTON_CUSTOM");
         auto* row = static_cast<PreviewLineNode*>(Row("My photos"));
         player.ScrollTo(row);
         return Scrolling{.mover = [row] { return row->GetItems().front(); },
                          .onward = {-1, 0},
                          .over = CenterOf(row),
                          .scroll = 1};
       }},
      {"the pack view, by the plain wheel",
       [&] {
         player.OpenTab("BUTTON_SHOP");
         player.OpenPack(kMeadow);
         return Scrolling{.mover = [this] { return Scene().packInfoLayer->GetItems().front(); },
                          .onward = {-1, 0},
                          .over = {512, 396},
                          .scroll = 1};
       }},
  };
  for (const auto& [name, open] : screens) {
    SCOPED_TRACE(name);
    const Scrolling view = open();
    const float start = Progress(view);

    // A notch flings, as a flick of the finger would.
    Roll(view.over, view.scroll, view.sideways);
    // Taken straight after the roll, when less than a quarter of the roughly 110 points may be
    // covered. That tells a fling from a jump.
    const float first = Progress(view) - start;
    RunFor(kRestTime);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, (Progress(view) - start) / 4);
    EXPECT_NEAR(Progress(view) - start, 110, 10);

    Spin(view, kSpin);
    const float end = Progress(view);
    // A single notch makes 120 at most, so 200 shows that the view had further to go. Spinning
    // back lands on start only if the screen opened at its beginning.
    EXPECT_GT(end, start + 200);
    Spin(view, -kSpin);
    EXPECT_NEAR(Progress(view), start, 0.2);
    DragToTheEnd(view);
    EXPECT_NEAR(Progress(view), end, 0.2) << "where a drag ends";
  }

  // The pack view is on top of the shop, and then a dialog.
  Node* shopRow = FirstListedRow();
  // The cast needs the shop's first row to be a row of packs.
  Node* shopFace = static_cast<PacksRowNode*>(shopRow)->GetFaces().front();
  const Vec2 row = CenterOf(shopRow);
  const Vec2 face = CenterOf(shopFace);
  // Rolls on both axes, over the list's middle and over the row, so that neither the column nor
  // its row of tiles may move. The row would give away a vertical scroll, its first face a
  // sideways one.
  const auto spinOverTheShop = [&] {
    Roll(listMiddle, 1, 1, 20);
    Roll(CenterOf(shopRow), 1, 1, 20);
    RunFor(kRestTime);
    EXPECT_TRUE(IsNear(CenterOf(shopRow), row));
    EXPECT_TRUE(IsNear(CenterOf(shopFace), face));
  };
  spinOverTheShop();
  player.Tap("BUTTON_CLOSE");
  RunFor(1);
  player.Tap("BUTTON_SETTINGS");
  player.WaitFor("BUTTON_OK");
  spinOverTheShop();
}

}  // namespace
