/*
 * Starts the game as a device would and checks what the start shows, saves and requests, then what
 * happens when the Java side calls in through the native entries. Such calls may come from another
 * thread and wait for the game thread, so a Step stands between a call and the checks on it. What
 * has reached the disk is read into a separate Profile, since the shared instance shows only what
 * is in memory.
 */
#include <gmock/gmock.h>

#include <thread>

#include "data/profile.h"
#include "engine/files/files.h"
#include "frontend/app/native_entries.h"
#include "frontend/app/platform_wrapper.h"
#include "frontend/app/sound_manager.h"
#include "frontend/menu/main_menu.h"
#include "online/th_analytics.h"
#include "player/game.h"
#include "support/http_server.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/mox_shared_settings.h"

namespace {

using engine::java::Value;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

using StartUp = Game;
using JavaSide = Game;

double SavedCoins() {
  Profile saved;
  saved.Load(false);
  return saved.coins;
}

// The content servers and the game server are the same one here, so a single list of requests
// shows their order. The 404s give the game nothing new to work with, and the unknown language xx
// falls back to English.
TEST_F(StartUp, TheSplashGivesWayToTheMenuAndTheServersAreAskedInOrder) {
  HttpServer server([](const auto&) { return HttpServer::Reply{.status = 404}; });
  player.StartApp({.language = "xx", .contentServers = {server.Url("/")}, .gameServer = server.Url()});
  EXPECT_NE(Scene().splashLayer, nullptr);
  EXPECT_EQ(Scene().mainMenu, nullptr);

  player.WaitForMenu();
  EXPECT_EQ(Scene().splashLayer, nullptr);
  EXPECT_EQ(player.Read("TEXT_COINS"), "50");
  EXPECT_EQ(LangManager::currentLang, "en");
  EXPECT_EQ(CountLogged("App started 0"), 1);
  EXPECT_EQ(CountLogged("Invalid xml"), 0);

  player.WaitUntil("the requests", [&] { return server.Requests().size() >= 3; });
  const auto requests = server.Requests();
  EXPECT_THAT(requests[0].path, StartsWith("/jigsaw/configs/"));
  EXPECT_THAT(requests[1].path, StartsWith("/daily/"));
  EXPECT_THAT(requests[2].path, EndsWith("simpleApi.php"));
}

// The design is 768 high and its width follows the frame, but not below 1024: 1400 x 1200 would
// make 896 and gets 1024, while 1920 x 1080 makes 768 * 1920 / 1080 = 1365.33. Widths 1400 and
// 1401 lie on either side of the switch to hiRes.
TEST_F(StartUp, TheFrameDecidesTheDesignSizeAndThePictures) {
  const struct {
    int width, height;
    float designWidth;
    bool hiRes;
  } frames[] = {
      {1024, 768, 1024, false},
      {1400, 1200, 1024, false},
      {1401, 1200, 1024, true},
      {1920, 1080, 1365.33f, true},
  };
  for (const auto& frame : frames) {
    // The sizes are kept in globals, so each frame gets a process of its own.
    InOwnProcess([&] {
      SCOPED_TRACE(frame.width);
      player.StartApp({.width = frame.width, .height = frame.height});
      // The tolerance admits a width rounded either way, to 1365 or 1366.
      EXPECT_NEAR(engine::windowSize().width, frame.designWidth, 0.7);
      EXPECT_EQ(engine::windowSize().height, 768);
      EXPECT_TRUE(IsNear(MOXSharedSettings::posScale, {frame.designWidth / 1024, 1}));
      EXPECT_EQ(MOXSharedSettings::hiRes, frame.hiRes);
      return "";
    });
  }
}

// The number in the log runs on across the restart: 0 for a first start, 1 for the return from the
// background, 2 for the start after that. The language kept from the first run wins over the fr
// passed to the second.
TEST_F(StartUp, APauseSavesThoughTheFramesHaveStopped) {
  BeforeRestart(
      [this] {
        player.Pause();
        EXPECT_FALSE(java.CallsOf("RegisterLocalNotification").empty());
        // Forgets the calls made so far, so that the one cancellation counted next belongs to
        // Resume.
        java.calls.clear();
        player.Resume();
        EXPECT_EQ(java.CallsOf("CancelAllNotifications").size(), 1u);
        EXPECT_EQ(CountLogged("App from background 1"), 1);
      },
      {.language = "de"});

  player.StartApp({.language = "fr"});
  EXPECT_EQ(CountLogged("App started 2"), 1);
  EXPECT_EQ(Profile::GetInstance()->coins, 50);
  EXPECT_EQ(LangManager::currentLang, "de");
}

// The level layer exists before its pieces are ready. A pause in between writes the profile
// without an entry for the puzzle, and a pause after WaitForPuzzle writes one with it.
TEST_F(StartUp, APauseSavesThePuzzleOnlyOnceItsPiecesAreReady) {
  player.Launch();
  player.OpenPreview(1, 1);
  player.Tap("BUTTON_PLAY");
  player.WaitUntil("the level", [this] { return Scene().levelLayer != nullptr; });
  player.Pause();
  EXPECT_TRUE(engine::files::fileExists(Profile::GetProfilePath()));
  EXPECT_THAT(Profile::GetInstance()->progresses, IsEmpty());

  player.Resume();
  player.WaitForPuzzle();
  player.Pause();
  Profile saved;
  saved.Load(false);
  EXPECT_EQ(saved.GetPuzzleProgress(1, 1)->pack, 1);
}

TEST_F(StartUp, EverySoundIsInThePackageAndPlaysAtThePlayersVolume) {
  StartScene();
  Profile::GetInstance()->soundVol = 0.25f;
  // These are 21 values but 19 sounds, so two of them play nothing. One of the two comes before
  // sndCoin2, hence the index less one below.
  for (int sound = 0; sound <= 20; ++sound) SoundManager::PlaySound(static_cast<eSoundsList>(sound));

  ASSERT_EQ(sounds.played.size(), 19u);
  EXPECT_EQ(sounds.played[sndCoin2 - 1], "sfxAndroid/Coin2.ogg");
  EXPECT_EQ(sounds.played.back(), "sfxAndroid/NewRecord.ogg");
  EXPECT_EQ(sounds.lastVolume, 0.25f);
  for (const std::string& path : sounds.played) EXPECT_TRUE(engine::files::fileExists(path)) << path;
}

// Starts from 50 coins. The -20 waits for a Step and is saved with it. The three videos pay 5 each
// and change only the total in memory, so the screen shows 45 while the file still says 30.
TEST_F(JavaSide, CoinsArriveFromAnyThreadAndOnlyAddedOnesAreSavedAtOnce) {
  player.Launch();
  std::thread([] { native::AddCoins(-20); }).join();
  EXPECT_EQ(Profile::GetInstance()->coins, 50) << "not before the game thread gets to it";
  Step();
  EXPECT_EQ(SavedCoins(), 30);
  EXPECT_EQ(player.Read("TEXT_COINS"), "30");

  for (int video = 0; video < 3; ++video) native::VideoAdCompleted();
  Step();
  EXPECT_EQ(player.Read("TEXT_COINS"), "45");
  EXPECT_EQ(SavedCoins(), 30);
}

// The first login adds 100 to the 50 coins. The second pays nothing, but it still replaces the uid
// and calls UpdateFacebookData again.
TEST_F(JavaSide, OnlyTheFirstLoginPays) {
  player.Launch();
  Profile& profile = *Profile::GetInstance();
  native::FacebookLogined("first");
  Step();
  EXPECT_EQ(player.Read("TEXT_COINS"), "150");

  // Set to something other than 0 so that the check can tell that the login clears it.
  profile.fbIconTime = 1234;
  native::FacebookLogined("second");
  Step();
  EXPECT_EQ(profile.coins, 150);
  EXPECT_EQ(profile.fbUid, "second");
  EXPECT_EQ(profile.fbIconTime, 0);
  EXPECT_EQ(java.CallsOf("UpdateFacebookData").size(), 2u);

  HttpServer server([](const auto&) { return HttpServer::Reply{.status = 404}; });
  native::UpdatedFacebookData("Ada", server.Url("/ada.jpg"));
  player.WaitUntil("the picture's request", [&] { return !server.Requests().empty(); });
  EXPECT_EQ(profile.fbName, "Ada");
}

TEST_F(JavaSide, AnswersNeedNoOpenScreen) {
  player.StartApp();
  PlatformWrapper::GetInstance()->LaunchCustomPhotoImport();
  const auto import = java.CallsOf("LaunchCustomPhotoImport").at(0);
  // JNI notation for a long and a boolean with no result. The long is the photo's uid, 1, under
  // which CustomPhotoCompleted answers below, and customUid has moved on to 2 afterwards.
  EXPECT_EQ(import.signature, "(JZ)V");
  EXPECT_THAT(import.arguments, ElementsAre(Value(int64_t{1}), Value(true)));

  native::AddFbFriend("7", "Ada", "");
  native::AllFriendsAdded();
  native::SetAdvId("an-advertising-identifier");
  native::SetPushToken("some-token");
  native::CustomPhotoCompleted(1, 600, 400);
  engine::stage().stopFrames();
  Step();

  // Makes sure that the answers were handled without a menu, or the checks below would prove less
  // than they seem to.
  ASSERT_EQ(Scene().mainMenu, nullptr);
  EXPECT_EQ(THAnalytics::GetInstance()->advId, "an-advertising-identifier");
  EXPECT_EQ(THAnalytics::GetInstance()->pushToken, "some-token");
  Profile saved;
  saved.Load(false);
  EXPECT_EQ(saved.custom.size(), 1u);
  EXPECT_EQ(saved.customUid, 2);
}

}  // namespace
