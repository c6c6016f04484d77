// The monkey has the game for some thousand frames at a time. After each turn a patient player must be able
// to get back to the menu, and to solve the boards that the monkey has left.

#include "soak/monkey.h"

#include <cstdio>
#include <map>

#include "data/config_loader.h"
#include "data/profile.h"
#include "engine/base/log.h"
#include "engine/net/http.h"
#include "frontend/menu/main_menu.h"
#include "frontend/menu/tabs/menu_main_layer.h"
#include "frontend/menu/tabs/menu_shop_layer.h"
#include "level/framed_pic.h"
#include "player/game.h"
#include "player/patient_player.h"
#include "soak/flaky_servers.h"
#include "soak/soak.h"
#include "soak/wayward_activity.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"

using Drawing = engine::Stage::Drawing;

namespace {

constexpr int kTurnFrames = 4000;
constexpr int64_t kFirstDay = 1'900'000'000;
constexpr int kUnownedPack = 12;
constexpr int kUndownloadedPack = 11;

// Calls a function in every frame, whoever steps it.
class EveryFrame : public engine::Node {
 public:
  explicit EveryFrame(std::function<void()> function) : function(std::move(function)) { scheduleUpdate(); }
  void update(float /*dt*/) override { function(); }

 private:
  std::function<void()> function;
};

// Every screen, and whether it is open.
std::vector<std::pair<const char*, bool>> LookAtScreens(const MainScene& scene) {
  const MainMenu* menu = scene.mainMenu;
  const LevelLayer* level = scene.levelLayer;
  const auto hudShows = [level](const char* handle) {
    return level && level->buttonsLayout && level->buttonsLayout->GetLayoutItem(handle)->isVisible();
  };
  return {{"splash", scene.splashLayer},
          {"main tab", menu && menu->mainLayer && menu->mainLayer->isVisible()},
          {"shop tab", menu && menu->shopLayer && menu->shopLayer->isVisible()},
          {"daily tab", menu && menu->dailyLayer},
          {"photo tab", menu && menu->customLayer},
          {"pack view", scene.packInfoLayer},
          {"preview", scene.previewDialog},
          {"loading", scene.loadingDialog},
          {"level", level && level->levelRunning},
          {"level menu", hudShows("GROUP_BUTTONS")},
          {"hints menu", hudShows("GROUP_HINTS")},
          {"framed picture", level && level->framedPic && level->framedPic->shown},
          {"level complete", level && level->completeLayout},
          {"backgrounds", scene.bgsSlider},
          {"buy hints", scene.buyHintDialog},
          {"coins", scene.moneyDialog},
          {"download", scene.downloadDialog},
          {"download message", scene.messageBoxDownload},
          {"not bought message", scene.messageBoxDontBought},
          {"invitation", scene.messageBoxFB},
          {"friends", scene.friendsDialog},
          {"rating", scene.rateMeDialog},
          {"settings", scene.settingsDialog},
          {"statistics", scene.statDialog},
          {"tutorial", scene.tutorialLayer}};
}

class MonkeyPlay : public Game {
 protected:
  void SetUp() override {
    // The servers hold replies back for game time, which may be long by the clock.
    engine::http::setLimits({.stall = std::chrono::hours(1), .request = std::chrono::hours(1)});
    engine::setCalendar(clock);
    constexpr std::pair<int, int> kWindows[] = {{1024, 768}, {1280, 720}, {1440, 640}, {800, 800}};
    const auto [width, height] = kWindows[soak::Seed() % std::size(kWindows)];
    player.StartApp({.width = width,
                     .height = height,
                     .language = dice.Pick(LangManager::GetInstance()->languages),
                     .tutorialsSeen = false,
                     .contentServers = {servers.Url("/first/"), servers.Url("/second/")},
                     .gameServer = servers.Url()});
    Scene().addChild(engine::create<EveryFrame>([this] {
      if (!monkeysTurn || dice.OneIn(20)) servers.Deliver();
    }));
    profile.hintsPic = profile.hintsSquare = profile.hintsRandom = 1;
  }

  // Two messages are for puzzles that the profile remembers while the device lacks their packs. Taking a pack
  // is for good, and brings the invitation only now and then, so the packs go back into the shop.
  void RecallLostPacks() {
    ConfigLoader& config = *ConfigLoader::GetInstance();
    profile.boughtPacks.clear();
    for (auto& [uid, pack] : config.packs) {
      if (pack.type == ePackType::Download) pack.bought = uid == kUndownloadedPack;
    }
    for (const int uid : {kUnownedPack, kUndownloadedPack}) {
      config.GetPuzzlePack(uid)->DeletePackContent();
      profile.DeleteProgress(uid, 1);
      profile.AddOrUpdateProgress(uid, 1, 4, 6, 0.5f, clock, false, eGameMode::Jigsaw, false);
    }
    config.PostBuyCheck();
    config.SortByDownloads();
    if (Scene().mainMenu) Scene().mainMenu->UpdateLang();  // builds the tabs anew
  }

  void PlayTurn() {
    monkeysTurn = true;
    for (int i = 0; i < kTurnFrames; ++i) {
      if (++frames % 60 == 0) engine::setCalendar(++clock);
      activity.allowsLogin = seen["invitation"] > 0;
      if (dice.OneIn(1500)) LeaveAndComeBack();
      monkey.Act();
      activity.Act();
      for (const auto& [screen, open] : LookAtScreens(Scene())) seen[screen] += open;
      drawing = frames % 1000 == 0 ? Drawing::Full : frames % 16 == 0 ? Drawing::ListOnly : Drawing::None;
      Step();
      ASSERT_GE(std::min({profile.hintsPic, profile.hintsSquare, profile.hintsRandom}), 0);
      ASSERT_GE(profile.coins, 0);
    }
    monkey.LetGo();
    drawing = Drawing::None;
    monkeysTurn = false;
  }

  // Fingers may stay down, and the Java side and the servers go on while the frames stand still.
  void LeaveAndComeBack() {
    if (dice.OneIn(2)) monkey.LetGo();
    player.Pause();
    for (int i = dice.Roll(0, 100); i > 0; --i) activity.Act();
    servers.Deliver();
    Step();
    engine::setCalendar(clock += dice.Roll(1, 100'000));
    player.Resume();
    ++pauses;
  }

  void Solve() {
    patient.FinishPuzzle();
    ++boardsSolved;
  }

  void SolveSavedBoards() {
    for (const PuzzleProgress& saved : std::vector(profile.progresses)) {
      const PuzzlePack& pack = *ConfigLoader::GetInstance()->GetPuzzlePack(saved.pack);
      if (!pack.CheckPicturesDownloaded()) continue;
      SCOPED_TRACE("the saved board " + SavedBoardKey(saved.pack, saved.pic));
      PuzzlePlayer(*this).BeginToOpen({saved.pack, saved.pic, saved.rows, saved.cols, saved.rotate});
      Solve();
      patient.ReturnToMenu();
    }
  }

  void Report() {
    std::printf("%d frames: %d touches, %d cancels, %d pauses, %d Java calls, %d failed transfers\n", frames,
                monkey.touches, monkey.cancels, pauses, activity.entriesCalled, servers.CountFailures());
    std::printf("%.0f puzzles solved, %d of them after the monkey; %.0f coins at the end\n",
                profile.statLevels, boardsSolved, profile.coins);
    for (const auto& [screen, count] : seen) std::printf("  %-20s %6d frames\n", screen.c_str(), count);
  }

  Dice dice{soak::Seed()};
  FlakyServers servers{soak::Seed()};
  WaywardActivity activity{*this, dice, servers.Url("/face.jpg")};
  Monkey monkey{*this, dice};
  PatientPlayer patient{*this};
  Profile& profile = *Profile::GetInstance();

  int64_t clock = kFirstDay + static_cast<int64_t>(soak::Seed() % 100'000);
  bool monkeysTurn = false;
  int frames = 0;
  int pauses = 0;
  int boardsSolved = 0;
  std::map<std::string, int> seen;  // the monkey's frames with that screen open
};

TEST_F(MonkeyPlay, BreaksNothing) {
  const int turns = (soak::IsFull() ? 200'000 : kTurnFrames) / kTurnFrames;
  for (int turn = 0; turn < turns; ++turn) {
    SCOPED_TRACE(engine::format("seed %lu, turn %d", soak::Seed(), turn));
    if (turn % 4 == 0) RecallLostPacks();
    ASSERT_NO_FATAL_FAILURE(PlayTurn());
    try {
      // Left open, the board is saved on the way out, and solved later.
      const LevelLayer* level = Scene().levelLayer;
      const bool solves = level && !level->IsMarkedForClose() && !level->levelCompleted && dice.OneIn(2);
      if (solves) Solve();
      // Now and then the monkey gets the level-complete screen for its next turn.
      if (!solves || dice.OneIn(2) || turn + 1 == turns) patient.ReturnToMenu();
      if (turn + 1 == turns) SolveSavedBoards();
    } catch (const std::runtime_error& error) {
      SaveScreenshot("monkey");
      FAIL() << error.what();
    }
  }
  Report();
  if (!soak::IsFull()) return;
  for (const auto& [screen, count] : seen) EXPECT_GT(count, 0) << "the monkey never reached: " << screen;
}

}  // namespace
