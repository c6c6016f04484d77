/*
 * Solves small puzzles and checks what a win brings: the rewards in the profile, the figures on
 * the win screen and the place each button leads to. Most tests finish a puzzle with square hints,
 * let kWholeShow pass so that the screen is at rest, read it, and go back to the menu before the
 * next puzzle opens. The profile is already updated when the level completes, while the screen
 * catches up during the show.
 */
#include <gmock/gmock.h>

#include "data/config_loader.h"
#include "data/profile.h"
#include "engine/files/files.h"
#include "frontend/menu/pack_info_layer.h"
#include "level/framed_pic.h"
#include "level/level_fixture.h"
#include "player/layout_faults.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_helpers.h"

using engine::Rect;
using testing::IsEmpty;

namespace {

constexpr float kWholeShow = 5;  // seconds until the screen has come to rest
constexpr int kRelatedPack = 7;  // of the first pack's first picture
constexpr Puzzle kSmall{.rows = 3, .cols = 4};

class Win : public Jigsaw {
 protected:
  // The quickest way through a puzzle, which earns no score.
  void SolveWithSquares() {
    // Refilled on each call, so that the hints cannot run out within a puzzle of these sizes.
    profile.hintsSquare = 99;
    while (!Level().levelCompleted) {
      player.Tap("BUTTON_HINTS");
      player.Tap("BUTTON_HINT1");
      RunFor(0.2f);
      // The projection finds the first region that is not placed yet, and the tap on its home
      // spends the hint there, so each round sets that piece.
      Tap(hands.HomeOf(*std::ranges::find(Level().regions, false, &PuzzleRegion::isPlaced)));
    }
  }

  void Finish(const Puzzle& puzzle = kSmall) {
    hands.Open(puzzle);
    SolveWithSquares();
    RunFor(kWholeShow);
  }

  void Leave(const std::string& button) {
    player.Tap(button);
    player.WaitForMenu();
  }

  // Without an open pack the text returned equals no pack name, so a comparison fails with a
  // readable message.
  std::string TitleOfOpenPack() {
    player.WaitFor("TEXT_TITLE");
    return Scene().packInfoLayer ? player.Read("TEXT_TITLE") : "no pack is open";
  }

  static const PuzzlePack& Pack(int uid) { return *ConfigLoader::GetInstance()->GetPuzzlePack(uid); }

  // A failed assertion here ends only this helper, not the test that called it. The single colour
  // lets a test recognise the picture on screen.
  static void StorePicture(int pack, int pic, int width, int height) {
    ASSERT_TRUE(engine::saveImage(SolidImage(width, height, {200, 90, 40}), Pack(pack).GetLocalPicPath(pic)));
  }

  void ExpectThePictureInFullView() {
    const Rect picture = BoxOf(Level().pictureSprite);
    // The picture's centre belongs 35 units below the middle of the window.
    EXPECT_TRUE(IsNear(picture.center(), engine::windowSize().center() - engine::Vec2(0, 35), 0.1f));
    std::vector<engine::Node*> others{player.Find("PIC_REWARDS")};
    for (MOXLayoutButton* button : NodesBelow<MOXLayoutButton>(&Level())) {
      // Disabled buttons may lie over the picture; enabled ones and the rewards may not.
      if (button->enabled) others.push_back(button);
    }
    for (const engine::Node* other : others) {
      const Rect shared = BoxOf(other).intersection(picture);
      // An area of 0 still lets edges touch.
      EXPECT_EQ(shared.width * shared.height, 0);
    }
  }

  Profile& profile = *Profile::GetInstance();
};

TEST_F(Win, AFirstPuzzleBringsCoinsALevelARecordAndAnOffer) {
  Start(kSmall);
  const double coins = profile.coins;
  const double exp = profile.exp;
  hands.Solve();
  const double seconds = Level().levelTimer;

  // All is safe before the show begins.
  EXPECT_EQ(profile.coins, coins + kSmall.reward);
  EXPECT_EQ(profile.GetLevel(), 2);
  EXPECT_EQ(profile.statPieces, 12);
  ASSERT_EQ(profile.completedPuzzles.size(), 1u);
  // The record keeps whole seconds, so 41.7 would be stored as 41.
  EXPECT_EQ(profile.completedPuzzles[0].time, static_cast<int64_t>(seconds));
  // The file on disk must already match the profile, so leaving during the show loses nothing.
  EXPECT_EQ(engine::files::read(Profile::GetProfilePath()), profile.GetSaveString());

  // This early the screen still shows the values from before the win, though the profile holds the
  // new ones.
  RunFor(1.5f);
  EXPECT_EQ(player.Read("TEXT_COINS"), "0");
  EXPECT_EQ(player.Read("TEXT_LEVEL"), "1");
  RunFor(kWholeShow);
  EXPECT_EQ(player.Read("TEXT_COINS"), std::to_string(kSmall.reward));
  EXPECT_EQ(player.Read("TEXT_EXP"), std::to_string(static_cast<int>(profile.exp - exp)));
  EXPECT_EQ(player.Read("TEXT_TIME"), MOXHelpers::SecondsToFullTimeString(static_cast<float>(seconds)));
  EXPECT_EQ(player.Read("TEXT_LEVEL"), "2");
  EXPECT_EQ(player.Read("TEXT_PIECES"), "12");
  EXPECT_EQ(player.Find("TEXT_RECORD")->getOpacity(), 255);
  EXPECT_EQ(sounds.Count("LevelUp"), 1);
  EXPECT_EQ(sounds.Count("Ticker"), 3);

  Leave("BUTTON_OFFER1");
  EXPECT_FALSE(Scene().levelLayer);
  EXPECT_EQ(TitleOfOpenPack(), Pack(kRelatedPack).GetName());
}

TEST_F(Win, OnlyAFasterRepeatIsARecordAndEveryButtonLeadsOn) {
  player.Launch();
  hands.Open(kSmall);
  // The three rounds idle for 5, 0 and 3 seconds. The second beats the first and is a record; the
  // third beats the first but not the second, so it shows that the best time counts.
  RunFor(5);
  SolveWithSquares();
  RunFor(kWholeShow);
  Leave("BUTTON_CLOSE");
  EXPECT_EQ(java.CallsOf("AppiraterSignificantEvent").size(), 1u);

  Finish();
  EXPECT_TRUE(player.Sees("TEXT_RECORD"));
  Leave("BUTTON_VIDEO");
  EXPECT_EQ(java.CallsOf("ShowRewardedVideo").size(), 1u);

  // Once the related pack is bought, its offer must disappear, while the second button still leads
  // to the puzzle's own pack.
  ConfigLoader::GetInstance()->SetPackBought(kRelatedPack, 1);
  hands.Open(kSmall);
  RunFor(3);
  SolveWithSquares();
  RunFor(kWholeShow);
  EXPECT_FALSE(player.Sees("TEXT_RECORD"));
  EXPECT_FALSE(player.Sees("BUTTON_OFFER1"));
  Leave("BUTTON_OFFER2");
  EXPECT_EQ(TitleOfOpenPack(), Pack(kSmall.pack).GetName());
  // Repeats update the one entry, but each of the three wins counts in the statistics.
  EXPECT_EQ(profile.completedPuzzles.size(), 1u);
  EXPECT_EQ(profile.statLevels, 3);
}

TEST_F(Win, ExperienceFollowsTheScoreWithinTheLimitsOfALevel) {
  player.Launch();
  // Each pair is a level and the experience at which it begins. From 1, an award of 60 leads to
  // 61, past level two at 40 but short of level three at 100, however high the score.
  profile.levelItems = {{1, 0}, {2, 40}, {3, 100}, {4, 1000}, {5, 9000}};
  struct Case {
    const char* name;
    double exp;
    float score;
    bool rotate;
    bool solvedBefore;
    int award;  // with a bonus of 10
  };
  // Turning multiplies the award by 1.5: 106 becomes 159. Solving the same puzzle again brings it
  // down to 87.
  for (const Case& c :
       {Case{"plain", 100, 484, false, false, 106}, Case{"turned", 100, 484, true, false, 159},
        Case{"a repeat", 100, 484, true, true, 87}, Case{"level one", 7, 50, false, false, 34},
        Case{"two levels at once", 1, 900, false, false, 60}}) {
    SCOPED_TRACE(c.name);
    profile.exp = c.exp;
    // The repeat relies on the win recorded by the case before it, so the order of these two
    // matters.
    if (!c.solvedBefore) profile.completedPuzzles.clear();
    hands.Open({.rows = 2, .cols = 2, .rotate = c.rotate});
    // Set after opening and before solving; the square hints add no score, so these values last
    // until the win.
    Level().levelScore = c.score;
    Level().levelExp = 10;
    SolveWithSquares();
    EXPECT_EQ(profile.exp - c.exp, c.award);
    Leave("BUTTON_CLOSE");
  }
}

TEST_F(Win, APhotoLeadsNowhereAndADailyPuzzleOnlyToItsPack) {
  player.Launch();
  ConfigLoader* config = ConfigLoader::GetInstance();
  config->ExportCustomPuzzle(1, 2000, 600);
  StorePicture(CUSTOM_PACK_UID, 1, 2000, 600);
  hands.Open({.pack = CUSTOM_PACK_UID, .rows = 2, .cols = 4, .reward = 0});
  // It has no thumbnail either.
  player.Tap("BUTTON_HINTS");
  player.Tap("BUTTON_PIC2");
  EXPECT_TRUE(IsNear(ColorAt({512, 384}), {200, 90, 40}, 4));
  // Left in the middle, the framed picture would lie over homes that have to be tapped.
  Drag({512, 384}, {512, 680});
  SolveWithSquares();
  RunFor(kWholeShow);
  EXPECT_FALSE(IsShown(Level().framedPic));
  EXPECT_FALSE(player.Sees("BUTTON_OFFER1") || player.Sees("BUTTON_OFFER2"));
  // One fewer than in the first test; with a reward of 0 there are no coins to count up.
  EXPECT_EQ(sounds.Count("Ticker"), 2);
  ExpectThePictureInFullView();
  Leave("BUTTON_CLOSE");

  // The last argument ties a daily picture to a pack: with -1 no offer appears, with 9 the second
  // button opens pack 9. Both are added before LoadDailyPack.
  profile.AddDailyPuzzle(1, 900, 600, engine::now(), -1);
  profile.AddDailyPuzzle(2, 900, 600, engine::now(), 9);
  config->LoadDailyPack();
  for (const int pic : {1, 2}) StorePicture(DAILY_PACK_UID, pic, 900, 600);
  Finish({.pack = DAILY_PACK_UID, .pic = 1, .rows = 2, .cols = 3});
  EXPECT_FALSE(player.Sees("BUTTON_OFFER1") || player.Sees("BUTTON_OFFER2"));
  Leave("BUTTON_CLOSE");
  Finish({.pack = DAILY_PACK_UID, .pic = 2, .rows = 2, .cols = 3});
  Leave("BUTTON_OFFER2");
  EXPECT_EQ(TitleOfOpenPack(), Pack(9).GetName());
}

// A window's width and height, and every how many languages are tried in it.
class LevelLayouts : public Win, public testing::WithParamInterface<std::tuple<int, int, size_t>> {};

TEST_P(LevelLayouts, FitTheWindow) {
  const auto [width, height, stride] = GetParam();
  player.Launch({.width = width, .height = height});
  LangManager* table = LangManager::GetInstance();
  for (size_t i = 0; i < table->languages.size(); i += stride) {
    SCOPED_TRACE(table->languages[i]);
    // The language is loaded before the level opens, so that the level's texts are laid out in it.
    table->SetLangByCode(table->languages[i]);
    table->Load();
    // Makes each win a first one, so the record text takes part in the layout check.
    profile.completedPuzzles.clear();
    // Every fourth index uses the portrait picture; with a stride of 10 those are 0, 20, 40 and so
    // on.
    const bool portrait = i % 4 == 0;
    hands.Open({.pack = portrait ? 4 : 1, .pic = portrait ? 4 : 1, .rows = 2, .cols = 2, .reward = 250});
    // Two hours make for a long time text.
    Level().levelTimer = 2 * 3600;
    for (const char* menu : {"BUTTON_HINTS", "BUTTON_MENU"}) {
      player.Tap(menu);
      RunFor(0.6f);
      EXPECT_THAT(FindLayoutFaults(Level().buttonsLayout), IsEmpty());
    }
    SolveWithSquares();
    RunFor(kWholeShow);
    // Ensures that the layout is checked with the offer in it.
    EXPECT_TRUE(player.Sees("BUTTON_OFFER1"));
    EXPECT_THAT(FindLayoutFaults(&Level()), IsEmpty());
    ExpectThePictureInFullView();
    Leave("BUTTON_CLOSE");
  }
}

// Every language is tried in the 1024 x 768 window; the wider ones take only every seventh or
// tenth.
INSTANTIATE_TEST_SUITE_P(, LevelLayouts,
                         testing::Values(std::tuple(1024, 768, 1), std::tuple(1920, 1080, 7),
                                         std::tuple(2400, 1080, 10)));

}  // namespace
