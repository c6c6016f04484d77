#include <set>
#include <sstream>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "frontend/dialogs/preview_dialog.h"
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
#include "ui/layout/mox_layout_button.h"
#include "ui/text/mox_font.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;
using testing::ElementsAre;

namespace {

// What a hint's picture shows, in the node's own space.
class Drawing {
 public:
  Drawing(const std::string& file, engine::Size size)
      : picture(*engine::loadImage(Rig::PackageRoot() + "assets/" + file)), size(size) {}

  // Of the world, as the node lies now.
  std::vector<Vec2> PointsOf(const Node* node) const {
    std::vector<Vec2> points;
    for (int y = 0; y < picture.height; y += 2) {
      for (int x = 0; x < picture.width; x += 2) {
        if (Shows(x, y)) points.push_back(node->toWorld(ToNode(x, y)));
      }
    }
    return points;
  }
  // The share of the piece that lies under what the node shows.
  float Covers(const Node* node, const PuzzleRegion* piece) const {
    constexpr int kSteps = 40;
    const Rect box = BoxOf(piece->imageSprite);
    int inside = 0;
    int covered = 0;
    for (int i = 0; i < kSteps; ++i) {
      for (int j = 0; j < kSteps; ++j) {
        const Vec2 point{box.x + box.width * (i + 0.5f) / kSteps, box.y + box.height * (j + 0.5f) / kSteps};
        if (!piece->IsPointInPoly(piece->toLocal(point))) continue;
        ++inside;
        const Vec2 local = node->toLocal(point);
        const int x = static_cast<int>(local.x / size.width * picture.width);
        const int y = static_cast<int>((1 - local.y / size.height) * picture.height);
        if (x >= 0 && y >= 0 && x < picture.width && y < picture.height && Shows(x, y)) ++covered;
      }
    }
    return inside == 0 ? 1 : static_cast<float>(covered) / inside;
  }

 private:
  bool Shows(int x, int y) const { return picture.at(x, y)[3] > 32; }
  Vec2 ToNode(int x, int y) const {
    return {size.width * (x + 0.5f) / picture.width, size.height * (1 - (y + 0.5f) / picture.height)};
  }

  engine::Image picture;
  engine::Size size;
};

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

  // Each frame of so many seconds: the hand shows, whole in the window.
  void WatchTheHand(const Drawing& drawing, float seconds, float frameTime,
                    const std::function<void()>& look) {
    const Node* hand = Scene().tutorialLayer->GetFinger();
    for (int frame = 0; frame < std::lround(seconds / frameTime); ++frame) {
      SCOPED_TRACE(frame);
      engine::stage().step(frameTime, this->drawing);
      ASSERT_TRUE(IsShown(hand));
      for (const Vec2 point : drawing.PointsOf(hand)) {
        ASSERT_TRUE(Rect({}, engine::windowSize()).contains(point)) << point.x << "," << point.y;
      }
      if (look) look();
    }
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
  // Three wait for the hint on dragging, which points at the fourth, and none stands in for it.
  engine::setCalendar(1737400000);  // which pieces wait follows from it
  LaunchAfter([] { Me().t4 = 0; });
  PuzzlePlayer(*this).Open({.rows = 2, .cols = 3});
  WaitForHint(TutorialLayer::kDragPiece);
  ASSERT_EQ(Scene().levelLayer->newZoneRegions.size(), 3u);
  EXPECT_FALSE(Scene().tutorialLayer->GetFinger()->isVisible());
  EXPECT_THAT(TextsOn(Scene().tutorialLayer), ElementsAre(testing::StartsWith("Drag a piece")));

  player.LeavePuzzle();
  Me().t5 = 0;
  PuzzlePlayer(*this).Open({.rows = 2, .cols = 2, .rotate = true});
  WaitForHint(TutorialLayer::kTurnPiece);
  EXPECT_FALSE(Scene().tutorialLayer->GetFinger()->isVisible());
  EXPECT_THAT(TextsOn(Scene().tutorialLayer), ElementsAre(testing::StartsWith("Hold a piece")));
}

TEST_F(Tutorial, WhereItsPieceWaitsBelowTheWindowTheHandTakesTheLastOneInView) {
  LaunchAfter([] { Me().t4 = 0; });
  PuzzlePlayer(*this).Open({.rows = 2, .cols = 12});  // tall pieces, of which few fit the strip
  WaitForHint(TutorialLayer::kDragPiece);
  std::vector<const PuzzleRegion*> inView;
  int high = 0;
  for (const PuzzleRegion* piece : Scene().levelLayer->regions) {
    if (!piece->inNewZone) continue;
    if (piece->toWorld({}).y > 200) ++high;
    if (Rect({}, engine::windowSize()).contains(piece->toWorld({}))) inView.push_back(piece);
  }
  ASSERT_LT(high, 4);
  ASSERT_GE(Scene().levelLayer->newZoneRegions.size(), 4u);

  EXPECT_TRUE(Scene().tutorialLayer->GetFinger()->isVisible());
  EXPECT_EQ(PieceUnderFinger(), inView.back());
}

// Zoomed in before the first drag, the board may take the piece's home out of the window: the hand then
// leads towards it as far as it can go whole, also while the board is panned under it.
TEST_F(Tutorial, TheDragHandStaysWholeOnAZoomedBoard) {
  engine::setCalendar(1737100000);  // the cuts follow from it, and with them the pieces that wait
  LaunchAfter([] { Me().t4 = 0; }, {.width = 1280, .height = 720});
  PuzzlePlayer(*this).Open({.seed = 1});  // the home lies far right on the board
  WaitForHint(TutorialLayer::kDragPiece);
  const PuzzleRegion* piece = PieceUnderFinger();
  ASSERT_NE(piece, nullptr);
  const Drawing tap("gfx/ui/tutorial_tap.png", Scene().tutorialLayer->GetFinger()->getContentSize());
  const auto home = [&] { return Scene().levelLayer->piecesNode->toWorld(piece->homePos); };
  const Rect window({}, engine::windowSize());

  const Vec2 left(40, home().y);
  for (int notch = 0; notch < 2; ++notch) engine::stage().input().wheel(-1, left);
  ASSERT_FALSE(window.contains(home())) << home().x << "," << home().y;
  // It goes from the piece towards the home, and stops at the window's edge.
  const float away = piece->toWorld({}).distanceTo(home());
  float nearest = away;
  float reach = 0;
  WatchTheHand(tap, 2.5f, 1.0f / 60, [&] {
    nearest = std::min(nearest, Finger().distanceTo(home()));
    for (const Vec2 point : tap.PointsOf(Scene().tutorialLayer->GetFinger()))
      reach = std::max(reach, point.x);
  });
  EXPECT_LT(nearest, away - 20);
  EXPECT_GT(reach, window.width - 12);

  // Panned left a little each frame, until the home shows.
  const Vec2 onTheBoard = window.center();
  WatchTheHand(tap, 2.5f, 1.0f / 60, [&] { Drag(onTheBoard, onTheBoard - Vec2(2, 0), 1); });
  EXPECT_TRUE(window.contains(home())) << home().x << "," << home().y;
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

float LineHeightInWindow(const MOXFont* label) {
  return label->toWorld({0, static_cast<float>(label->GetHeight())}).distanceTo(label->toWorld({}));
}

float WordsALine(const MOXFont* label) {
  std::istringstream text(label->currentText);
  int words = 0;
  for (std::string word; text >> word;) ++words;
  return static_cast<float>(words) / static_cast<float>(label->linesCount);
}

bool Encloses(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.maxX() <= outer.maxX() && inner.y >= outer.y &&
         inner.maxY() <= outer.maxY();
}

// Clouds and hands in windows of three shapes, in English and in Greek, whose words are longer.
class TutorialLooks : public Tutorial,
                      public testing::WithParamInterface<std::tuple<engine::Size, const char*>> {
 protected:
  Device Window() const {
    const auto [size, language] = GetParam();
    return {
        .width = static_cast<int>(size.width), .height = static_cast<int>(size.height), .language = language};
  }
  std::string ShotName(int kind) const {
    return engine::format("tutorial%d-%s-%d", kind, std::get<1>(GetParam()),
                          static_cast<int>(std::get<0>(GetParam()).width));
  }

  const Node* Cloud() const {
    return NodesBelow<MOXLayout>(Scene().tutorialLayer).front()->GetLayoutItem("PIC_CLOUD");
  }
  const Node* Hand() const { return Scene().tutorialLayer->GetFinger(); }

  float tabNames = 0;  // their height in the window

  // What a player reads or presses on a screen, in the window.
  static std::vector<Rect> ReadAndPressed(Node* screen) {
    std::vector<Rect> boxes;
    for (const MOXFont* label : NodesBelow<MOXFont>(screen)) {
      if (IsShown(label) && !label->currentText.empty()) boxes.push_back(TextBoxOf(label));
    }
    for (const MOXLayoutButton* button : NodesBelow<MOXLayoutButton>(screen)) {
      if (IsShown(button) && button->enabled) boxes.push_back(BoxOf(button));
    }
    std::erase_if(boxes, [](const Rect& box) { return !box.intersects({{}, engine::windowSize()}); });
    return boxes;
  }
  void MeasureTabNames() {
    tabNames =
        LineHeightInWindow(NodesBelow<MOXFont>(Menu().GetLayout()->GetLayoutItem("BUTTON_MAIN")).at(0));
  }
  std::vector<Rect> Board() const {
    std::vector<Rect> boxes = ReadAndPressed(Scene().levelLayer);
    for (const PuzzleRegion* piece : Scene().levelLayer->regions) {
      if (piece->isPlaced || piece->inNewZone) boxes.push_back(BoxOf(piece->imageSprite));
    }
    return boxes;
  }

  // Its words read as sentences, in lines of two words or more, and no smaller than the main menu's tab
  // names.
  void ReadCloud() const {
    const MOXFont* words = NodesBelow<MOXFont>(Scene().tutorialLayer).at(0);
    EXPECT_GE(LineHeightInWindow(words), tabNames - 0.5f) << words->currentText;
    EXPECT_GE(WordsALine(words), 2) << words->currentText << " in " << words->linesCount << " lines";
  }

  // Through a whole drift of the cloud: it meets nothing of `keep`, its words stay on it, and the
  // hand stays in the window; the hand that leads a piece home never crosses the cloud.
  void LookAt(int kind, const std::vector<Rect>& keep, std::string shot = {}) {
    SCOPED_TRACE(kind);
    ReadCloud();
    const Drawing hand(
        kind == TutorialLayer::kTurnPiece ? "gfx/ui/tutorial_rotation.png" : "gfx/ui/tutorial_tap.png",
        Hand()->getContentSize());
    const MOXFont* words = NodesBelow<MOXFont>(Scene().tutorialLayer).at(0);
    for (int step = 0; step < 60; ++step) {
      RunFor(1.0f / 12);
      // With the hand in full, and the sliding one still on its piece.
      if (!shot.empty() && step >= 3 && (Hand()->getOpacity() > 240 || step == 30)) {
        SaveScreenshot(shot);
        shot.clear();
      }
      const Rect cloud = BoxOf(Cloud());
      ASSERT_TRUE(Encloses({{}, engine::windowSize()}, cloud)) << step;
      for (const Rect& box : keep) {
        ASSERT_FALSE(cloud.intersects(box))
            << step << " at " << box.x << "," << box.y << " " << box.width << "x" << box.height;
      }
      const Rect room{cloud.x + cloud.width / 10, cloud.y + cloud.height / 10, cloud.width * 0.8f,
                      cloud.height * 0.8f};
      ASSERT_TRUE(Encloses(room, TextBoxOf(words))) << words->currentText;
      if (!IsShown(Hand()) || Hand()->getOpacity() == 0) continue;
      for (const Vec2 point : hand.PointsOf(Hand())) {
        ASSERT_TRUE(Rect({}, engine::windowSize()).contains(point))
            << step << " " << point.x << "," << point.y;
        if (kind == TutorialLayer::kDragPiece) {
          ASSERT_FALSE(cloud.contains(point)) << step << " " << point.x << "," << point.y;
        }
      }
    }
  }
};

TEST_P(TutorialLooks, CloudsReadAsSentencesAndLeaveWhatTheHintIsAboutInView) {
  engine::setCalendar(1736942400);  // which pieces wait follows from it
  Device window = Window();
  window.tutorialsSeen = false;
  player.Launch(window);

  WaitForHint(TutorialLayer::kPickPack);
  MeasureTabNames();
  std::vector<Rect> menu = ReadAndPressed(&Menu());
  menu.push_back(BoxOf(Menu().GetLayout()->GetLayoutItem("GROUP_TOP")->getChildren().at(0)));  // the top bar
  for (const PackFaceNode* face : NodesBelow<PackFaceNode>(&Menu())) menu.push_back(BoxOf(face));
  LookAt(TutorialLayer::kPickPack, menu, ShotName(1));

  player.OpenPack(kFlowers);
  WaitForHint(TutorialLayer::kPickPicture);
  std::vector<Rect> view = ReadAndPressed(Scene().packInfoLayer);
  view.push_back(BoxOf(Scene().packInfoLayer->GetLayout()->GetLayoutItem("GROUP_TOP")->getChildren().at(0)));
  for (const PackInfoItem* picture : Scene().packInfoLayer->GetItems()) view.push_back(BoxOf(picture));
  LookAt(TutorialLayer::kPickPicture, view, ShotName(2));

  player.PickPicture(kFlowers, 1);
  WaitForHint(TutorialLayer::kPickPieces);
  std::vector<Rect> preview = ReadAndPressed(Scene().previewDialog);
  preview.push_back(BoxOf(player.Find("BUTTON_PIECES1")->getParent()));  // the panel of the choices
  // Beside the photograph of a 4:3 window a line holds a word or two, so the cloud may cover its edge there.
  if (engine::windowSize().width > engine::windowSize().height * 1.5f)
    preview.push_back(BoxOf(Scene().previewDialog->GetPicture()));
  LookAt(TutorialLayer::kPickPieces, preview, ShotName(3));

  // The first puzzle, and other cuts with other places for the piece that the hand leads home.
  player.Tap("BUTTON_PLAY");
  for (const int seed : {0, 1, 2, 3}) {
    SCOPED_TRACE(seed);
    if (seed > 0) {
      Me().t4 = 0;
      PuzzlePlayer(*this).Open({.seed = seed});
    }
    WaitForHint(TutorialLayer::kDragPiece);
    const PuzzleRegion* piece = PieceUnderFinger();
    ASSERT_NE(piece, nullptr);
    std::vector<Rect> board = Board();
    const Rect picture = piece->imageSprite->getBoundingBox();
    board.push_back(Scene().levelLayer->piecesNode->getWorldTransform().boundsOf(
        {piece->homePos.x + picture.x, piece->homePos.y + picture.y, picture.width, picture.height}));
    LookAt(TutorialLayer::kDragPiece, board, seed == 0 ? ShotName(4) : "");
  }

  Me().t5 = 0;
  PuzzlePlayer(*this).Open({.rows = 12, .cols = 5, .rotate = true});
  WaitForHint(TutorialLayer::kTurnPiece);
  LookAt(TutorialLayer::kTurnPiece, Board(), ShotName(5));
}

INSTANTIATE_TEST_SUITE_P(Windows, TutorialLooks,
                         testing::Combine(testing::Values(engine::Size(1024, 768), engine::Size(1280, 720),
                                                          engine::Size(2400, 1080)),
                                          testing::Values("en", "el")));

// A new player's first two puzzles, each at the piece count that the preview offers first, on a busy machine
// whose frames are as long as the game counts them: the hint may begin while the strip still rises.
class NewPlayersHands : public Tutorial,
                        public testing::WithParamInterface<std::tuple<engine::Size, const char*>> {
 protected:
  static constexpr float kSlowFrame = 0.1f;

  void SetUp() override {
    Tutorial::SetUp();
    engine::setCalendar(1737100000);  // the cuts follow from it, and with them the pieces that wait
    const auto [size, language] = GetParam();
    player.Launch({.width = static_cast<int>(size.width),
                   .height = static_cast<int>(size.height),
                   .language = language,
                   .tutorialsSeen = false});
  }

  // Through the menus to the preview's Play, and then slowly until the hint shows.
  void Play(int picture, bool rotate, int hint) {
    player.OpenPack(kFlowers);
    player.PickPicture(kFlowers, picture);
    if (rotate) player.Tap("BUTTON_ROTATION2");
    player.Tap("BUTTON_PLAY");
    for (int frame = 0; Hint() != hint; ++frame) {
      ASSERT_LT(frame, 300) << "no hint " << hint;
      engine::stage().step(kSlowFrame, drawing);
    }
  }

  const Node* Hand() const { return Scene().tutorialLayer->GetFinger(); }

  void WatchTheHand(const Drawing& drawing, float seconds, const std::function<void()>& look = {}) {
    Tutorial::WatchTheHand(drawing, seconds, kSlowFrame, look);
  }
};

TEST_P(NewPlayersHands, LieWholeInTheWindowBesideTheirPieces) {
  Play(1, false, TutorialLayer::kDragPiece);
  const Drawing tap("gfx/ui/tutorial_tap.png", Hand()->getContentSize());
  WatchTheHand(tap, 0.2f);
  const PuzzleRegion* piece = PieceUnderFinger();
  ASSERT_NE(piece, nullptr);
  EXPECT_GT(BoxOf(piece->imageSprite).y, 0) << "the hand leads a piece that waits below the window";
  WatchTheHand(tap, 2.5f);
  player.LeavePuzzle();

  Play(2, true, TutorialLayer::kTurnPiece);
  const PuzzleRegion* turned = PieceUnderFinger();
  ASSERT_NE(turned, nullptr);
  const Drawing turning("gfx/ui/tutorial_rotation.png", Hand()->getContentSize());
  // Where the strip leaves no room for more, the arrow may cross the tips of the piece's knobs.
  const auto besideItsPiece = [&] {
    ASSERT_EQ(PieceUnderFinger(), turned);
    EXPECT_GT(BoxOf(turned->imageSprite).y, 0);
    EXPECT_LT(turning.Covers(Hand(), turned), 0.05f);
  };
  WatchTheHand(turning, 1.5f, besideItsPiece);
  SaveScreenshot(engine::format("hands-%s-%d", std::get<1>(GetParam()),
                                static_cast<int>(std::get<0>(GetParam()).width)));

  // A piece taken out of the strip above it lets the strip close up, and the hand goes along.
  const std::vector<PuzzleRegion*>& zone = Scene().levelLayer->newZoneRegions;
  ASSERT_NE(zone.front(), turned);
  const Vec2 before = turned->toWorld({});
  PuzzlePlayer hands(*this);
  const Vec2 home = hands.HomeOf(zone.front());
  hands.PickUp(zone.front());
  hands.CarryTo({home.x < engine::windowSize().width / 2 ? home.x + 300 : home.x - 300, home.y});
  hands.Drop();
  WatchTheHand(turning, 1.5f, besideItsPiece);
  EXPECT_GT(turned->toWorld({}).y, before.y + 20);
}

INSTANTIATE_TEST_SUITE_P(Windows, NewPlayersHands,
                         testing::Values(std::tuple(engine::Size(1024, 768), "en"),
                                         std::tuple(engine::Size(1280, 720), "el"),
                                         std::tuple(engine::Size(2400, 1080), "en")));

// Zoomed in and panned, the board may bring the home of a piece that waits high in the strip near the board's
// lower right corner, beside the strip. At the piece the hand can only lie below its fingertip, and at the
// home only above it, so it turns on the way, and there the strip leaves it little room on the right.
class HandsTurningOnTheWay : public Tutorial, public testing::WithParamInterface<engine::Size> {
 protected:
  Vec2 Home(const PuzzleRegion* piece) const {
    return Scene().levelLayer->piecesNode->toWorld(piece->homePos);
  }
  // In strokes that stay in the window, each held still before it ends, so that the board does not coast.
  void PanUntil(const PuzzleRegion* piece, Vec2 place) {
    constexpr float kLongestStroke = 200;
    const Vec2 grip(Scene().levelLayer->newZoneNode->getPositionX() / 2, engine::windowSize().height / 2);
    for (int stroke = 0; stroke < 12 && !IsNear(Home(piece), place, 2); ++stroke) {
      const Vec2 way = place - Home(piece);
      Press(grip);
      Slide(grip + way * std::min(1.0f, kLongestStroke / way.length()), 20);
      RunFor(0.2f);
      Release();
    }
  }
};

TEST_P(HandsTurningOnTheWay, LieWholeInTheWindowOnEveryFrame) {
  engine::setCalendar(1737100000);  // the cuts follow from it, and with them the pieces that wait
  const engine::Size size = GetParam();
  LaunchAfter([] { Me().t4 = 0; },
              {.width = static_cast<int>(size.width), .height = static_cast<int>(size.height)});
  PuzzlePlayer(*this).Open({.seed = 18});  // the piece waits near the strip's top
  WaitForHint(TutorialLayer::kDragPiece);
  const PuzzleRegion* piece = PieceUnderFinger();
  ASSERT_NE(piece, nullptr);
  for (int notch = 0; notch < 4; ++notch) engine::stage().input().wheel(-1, {0, Home(piece).y});
  const Vec2 corner(Scene().levelLayer->newZoneNode->getPositionX() - 24, 60);
  PanUntil(piece, corner);
  ASSERT_TRUE(IsNear(Home(piece), corner, 2));

  // Two whole slides, fading in and out, and all the way home.
  const Drawing tap("gfx/ui/tutorial_tap.png", Scene().tutorialLayer->GetFinger()->getContentSize());
  float nearest = Finger().distanceTo(Home(piece));
  float least = 360;
  float most = -360;
  WatchTheHand(tap, 5, 1.0f / 60, [&] {
    nearest = std::min(nearest, Finger().distanceTo(Home(piece)));
    least = std::min(least, Scene().tutorialLayer->GetFinger()->getRotation());
    most = std::max(most, Scene().tutorialLayer->GetFinger()->getRotation());
  });
  EXPECT_LT(nearest, 1);
  EXPECT_GE(most - least, 90);
}

INSTANTIATE_TEST_SUITE_P(Windows, HandsTurningOnTheWay,
                         testing::Values(engine::Size(1024, 768), engine::Size(2400, 1080)));

}  // namespace
