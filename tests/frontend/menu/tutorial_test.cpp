#include <set>

#include "engine/render/image.h"
#include "frontend/menu/pack_info_layer.h"
#include "frontend/menu/tabs/tab_list.h"
#include "frontend/menu/tiles/pack_face_node.h"
#include "frontend/menu/tiles/pack_info_item.h"
#include "level/framed_pic.h"
#include "level/level_layer.h"
#include "level/puzzle_region.h"
#include "level/tutorial_layer.h"
#include "menu_test.h"
#include "player/layout_faults.h"
#include "player/puzzle_player.h"
#include "ui/layout/mox_layout.h"

using engine::Node;
using engine::Vec2;
using testing::ElementsAre;

namespace {

class Tutorial : public Menus {
 protected:
  int Hint() const { return Scene().tutorialLayer ? Scene().tutorialLayer->GetKind() : 0; }
  Vec2 Finger() const { return Scene().tutorialLayer->GetFinger()->getPosition(); }
  void WaitForHint(int kind) {
    player.WaitUntil("hint " + std::to_string(kind), [&] { return Hint() == kind; });
  }

  // Which of the nodes the finger points at in the course of some blinks; -1 for a place that is none.
  template <typename T>
  std::set<int> Watch(const std::vector<T*>& nodes, int blinks) {
    std::set<int> seen;
    for (int i = 0; i < blinks; ++i) {
      RunFor(1);
      const auto found = std::ranges::find_if(
          nodes, [&](const Node* node) { return CenterOf(node).distanceTo(Finger()) < 1; });
      seen.insert(found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin()));
    }
    return seen;
  }

  const PuzzleRegion* PieceUnderFinger() const {
    for (const PuzzleRegion* piece : Scene().levelLayer->newZoneRegions) {
      if (piece->toWorld({}).distanceTo(Finger()) < 1) return piece;
    }
    return nullptr;
  }
};

TEST_F(Tutorial, ANewPlayerIsLedFromThePacksToTheFirstPiece) {
  engine::setCalendar(1736942400);  // the cuts follow from it, and with them the pieces that wait
  player.Launch({.tutorialsSeen = false});
  WaitForHint(TutorialLayer::kPickPack);
  // Every third face is the one that leads to the shop.
  EXPECT_THAT(Watch(NodesBelow<PackFaceNode>(&Menu()), 7), ElementsAre(0, 1, 3, 4, 6, 7));

  player.OpenPack(kFlowers);
  EXPECT_EQ(Hint(), TutorialLayer::kPickPicture);
  EXPECT_THAT(Watch(Scene().packInfoLayer->GetItems(), 5), ElementsAre(0, 1, 2, 3));

  player.PickPicture(kFlowers, 1);
  EXPECT_EQ(Hint(), TutorialLayer::kPickPieces);
  const std::vector<Node*> ends{player.Find("BUTTON_PIECES1"), player.Find("BUTTON_PLAY")};
  EXPECT_THAT(Watch(ends, 7), ElementsAre(-1, 0, 1));

  player.Tap("BUTTON_ROTATION2");
  player.Tap("BUTTON_PLAY");
  WaitForHint(TutorialLayer::kDragPiece);
  const PuzzleRegion* piece = PieceUnderFinger();
  ASSERT_NE(piece, nullptr);
  RunFor(2.35f);
  EXPECT_TRUE(IsNear(Finger(), Scene().levelLayer->piecesNode->toWorld(piece->homePos)));
  EXPECT_THAT((std::vector{Me().t1, Me().t2, Me().t3, Me().t4, Me().t5}), ElementsAre(1, 1, 1, 1, 0));
  // It stands aside while the level's own menus are open over the board, and the framed picture.
  for (const char* menu : {"BUTTON_MENU", "BUTTON_HINTS"}) {
    player.Tap(menu);
    RunFor(0.1f);
    EXPECT_FALSE(Scene().tutorialLayer->isVisible()) << menu;
    player.Tap(menu);
    RunFor(0.6f);
    EXPECT_TRUE(Scene().tutorialLayer->isVisible()) << menu;
  }
  player.Tap("BUTTON_HINTS");
  player.Tap("BUTTON_PIC2");
  RunFor(0.6f);
  ASSERT_TRUE(Scene().levelLayer->framedPic && Scene().levelLayer->framedPic->shown);
  EXPECT_FALSE(Scene().tutorialLayer->isVisible());
  Tap(Scene().levelLayer->framedPic->closeButton);
  RunFor(0.6f);
  EXPECT_TRUE(Scene().tutorialLayer->isVisible());

  // The hint on turning waits for the next puzzle with rotation.
  player.LeavePuzzle();
  EXPECT_EQ(Hint(), 0);
  PuzzlePlayer(*this).Open({.rows = 12, .cols = 5, .rotate = true});  // flat pieces, so that many show
  WaitForHint(TutorialLayer::kTurnPiece);
  EXPECT_NE(PieceUnderFinger(), nullptr);
}

TEST_F(Tutorial, WithTooFewWaitingPiecesOnlyTheCloudShows) {
  LaunchAfter([] { Me().t5 = 0; });
  PuzzlePlayer(*this).Open({.rows = 2, .cols = 2, .rotate = true});
  WaitForHint(TutorialLayer::kTurnPiece);
  EXPECT_FALSE(Scene().tutorialLayer->GetFinger()->isVisible());
  EXPECT_THAT(TextsOn(Scene().tutorialLayer), ElementsAre(testing::StartsWith("Hold a piece")));
}

TEST_F(Tutorial, TheFirstHintWaitsUntilItsTabIsInFront) {
  player.StartApp({.tutorialsSeen = false});
  player.WaitUntil("the main tab", [this] { return Scene().mainMenu && Menu().mainLayer; });
  player.OpenTab("BUTTON_SHOP");
  EXPECT_EQ(Hint(), 0);

  player.OpenTab("BUTTON_MAIN");
  EXPECT_EQ(Hint(), TutorialLayer::kPickPack);
  player.OpenTab("BUTTON_MAIN");
  EXPECT_EQ(Hint(), 0);
}

TEST_F(Tutorial, AHintFollowsRowsThatAreRebuiltUnderIt) {
  LaunchAfter([] { Me().t1 = 0; });
  WaitForHint(TutorialLayer::kPickPack);
  Menu().ShowMainLayer(-1, true);
  RunFor(2);
  EXPECT_FALSE(Watch(NodesBelow<PackFaceNode>(&Menu()), 2).contains(-1));
}

TEST_F(Tutorial, AHintStepsAsideForADialogAndGoesWithItsScreen) {
  LaunchAfter([] {
    Me().t2 = Me().t3 = 0;
    Me().fbMessageTime = engine::now();
    LeaveUnfinished(kFlowers, 1, 0.5f, 1);
    Config().packs[kWindAndRain].coinsprice = 51;
  });
  player.OpenTab("BUTTON_SHOP");
  player.OpenPack(kWindAndRain);
  player.Tap("BUTTON_BUYCOINS");
  EXPECT_FALSE(Scene().tutorialLayer->isVisible());
  player.Tap("BUTTON_CLOSE");
  RunFor(0.1f);
  EXPECT_TRUE(Scene().tutorialLayer->isVisible());

  Me().coins = 51;
  player.Tap("BUTTON_BUYCOINS");
  RunFor(0.1f);
  EXPECT_EQ(Hint(), 0);
  player.Tap("BUTTON_OK");

  player.PickPicture(kFlowers, 1);
  EXPECT_EQ(Hint(), TutorialLayer::kPickPieces);
  player.Tap("BUTTON_RESTART");
  player.WaitForPuzzle();
  EXPECT_EQ(Hint(), 0);
}

// Clouds and fingers in windows of both shapes.
class TutorialLooks : public Tutorial, public testing::WithParamInterface<engine::Size> {
 protected:
  engine::Rect Cloud() const {
    return BoxOf(NodesBelow<MOXLayout>(Scene().tutorialLayer).front()->GetLayoutItem("PIC_CLOUD"));
  }
  static bool Meet(const engine::Rect& one, const engine::Rect& other) {
    return one.intersection(other).width > 0 && one.intersection(other).height > 0;
  }
};

TEST_P(TutorialLooks, CloudsLeaveWhatTheHintIsAboutInView) {
  engine::setCalendar(1736942400);  // which pieces wait follows from it
  player.Launch({.width = static_cast<int>(GetParam().width),
                 .height = static_cast<int>(GetParam().height),
                 .tutorialsSeen = false});
  WaitForHint(TutorialLayer::kPickPack);
  for (const PackFaceNode* face : NodesBelow<PackFaceNode>(&Menu())) {
    if (engine::Rect({}, engine::windowSize()).contains(CenterOf(face))) {
      EXPECT_FALSE(Meet(Cloud(), BoxOf(face)));
    }
  }
  player.OpenPack(kFlowers);
  WaitForHint(TutorialLayer::kPickPicture);
  // The pictures fill the window, so the cloud may only touch their edges.
  for (const PackInfoItem* picture : Scene().packInfoLayer->GetItems()) {
    const engine::Rect box = BoxOf(picture);
    const engine::Rect covered = Cloud().intersection(box);
    EXPECT_LT(std::max(covered.width, 0.0f) * std::max(covered.height, 0.0f), box.width * box.height / 6);
  }

  // The cloud goes to the top only when the piece's place lies under it at the bottom.
  std::set<bool> lifted;
  for (const int seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    Me().t4 = 0;
    PuzzlePlayer(*this).Open({.seed = seed});
    WaitForHint(TutorialLayer::kDragPiece);
    const PuzzleRegion* piece = PieceUnderFinger();
    ASSERT_NE(piece, nullptr);
    const engine::Vec2 home =
        Scene().levelLayer->piecesNode->toWorld(piece->homePos + piece->cellCenterOffset);
    EXPECT_FALSE(Cloud().contains(home));
    lifted.insert(Cloud().y > engine::windowSize().height / 2);
  }
  EXPECT_EQ(lifted.size(), 2u);
}

TEST_P(TutorialLooks, TheTurningHandStaysInTheWindow) {
  LaunchAfter([] { Me().t5 = 0; },
              {.width = static_cast<int>(GetParam().width), .height = static_cast<int>(GetParam().height)});
  PuzzlePlayer(*this).Open({.rows = 12, .cols = 5, .rotate = true});
  WaitForHint(TutorialLayer::kTurnPiece);

  // What the picture shows of the hand and its arrow, in the finger's own space.
  const auto* finger = static_cast<const engine::Sprite*>(Scene().tutorialLayer->GetFinger());
  const std::optional<engine::Image> picture =
      engine::loadImage(PackageRoot() + "assets/gfx/ui/tutorial_rotation.png");
  ASSERT_TRUE(picture);
  const engine::Size size = finger->getContentSize();
  std::vector<Vec2> drawn;
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      if (picture->at(x, y)[3] > 32) {
        drawn.emplace_back(size.width * (x + 0.5f) / picture->width,
                           size.height * (1 - (y + 0.5f) / picture->height));
      }
    }
  }
  ASSERT_FALSE(drawn.empty());
  // A second of rocking.
  for (int step = 0; step < 12; ++step) {
    RunFor(1.0f / 12);
    float right = 0;
    for (const Vec2 point : drawn) right = std::max(right, finger->toWorld(point).x);
    EXPECT_LT(right, engine::windowSize().width) << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, TutorialLooks,
                         testing::Values(engine::Size(1024, 768), engine::Size(2400, 1080)));

}  // namespace
