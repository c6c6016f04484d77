/*
 * Launches the game and does its work on pause and resume. didLaunch registers the services, fits
 * the design to the frame, loads data and then the interface, and only then runs the main scene.
 * Stopping the frames and saving are separate paths: the host's didEnterBackground and
 * willEnterForeground switch the frames, while AppToBackground and AppFromBackground are reached
 * through work posted to the game thread, which runs even when frames are stopped.
 */
#include "frontend/app/game_app.h"

#include <cstdlib>
#include <utility>

#include "core/particles/eng_particle_manager.h"
#include "core/particles/particle_api.h"
#include "data/config_loader.h"
#include "data/profile.h"
#include "engine/base/calendar.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/stage.h"
#include "frontend/app/frontend_services.h"
#include "frontend/app/platform_wrapper.h"
#include "frontend/scene/main_scene.h"
#include "frontend/scene/scenes_manager.h"
#include "level/level_layer.h"
#include "online/network_manager.h"
#include "online/th_analytics.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout_manager.h"
#include "ui/mox_shared_settings.h"
#include "ui/text/mox_font_manager.h"

using engine::ResolutionPolicy;
using engine::Size;
using engine::stage;

namespace {

constexpr Size kDesignSize{1024, 768};
constexpr float kWidestLowResFrame = 1400;  // pixels

constexpr std::pair<const char*, const char*> kFonts[] = {
    {"main", "Fonts/font_007.fnt"},       {"main small", "Fonts/font_008.fnt"},
    {"gold", "Fonts/font_009.fnt"},       {"big_digits", "Fonts/font_010.fnt"},
    {"main_black", "Fonts/font_013.fnt"},
};

constexpr const char* kLayouts[] = {
    "MainMenu",          "ShopPrefabs",    "DownloadDialog", "PreviewDialog",  "Message_download",
    "Message_notbought", "LevelButtons",   "SettingsDialog", "PackInfo",       "Badges",
    "LevelComplete",     "LoadingScreen",  "Money_Dialog",   "messag_reviews", "Stat_Dialog",
    "FriendsDialog",     "BuyHintsDialog", "Tutorial",       "CoinsEffect",    "Message_FB",
};

// Set by didLaunch and not by the constructor, so GetInstance gives null for an app that has been
// made but not launched.
GameApp* launchedApp = nullptr;

// A frame wider than 4:3 gets a wider design; a narrower one gets bars.
void FitToFrame() {
  // For a frame of 1920x1080 the aspect is 0.5625, below 0.75, so the design becomes about
  // 1365x768 and posScale.x about 1.33. For 1280x1024 it is 0.8, so the design stays 1024x768 with
  // bars and posScale.x is 1. Exactly 4:3 takes the second way too, with no bars to show. The
  // frame size must be set beforehand, as it is divided by here.
  const Size frame = stage().getFrameSize();
  const float aspect = frame.height / frame.width;
  const bool wide = aspect < kDesignSize.height / kDesignSize.width;
  const float width = wide ? kDesignSize.height / aspect : kDesignSize.width;
  stage().setDesignResolution({width, kDesignSize.height},
                              wide ? ResolutionPolicy::FixedHeight : ResolutionPolicy::ShowAll);
  MOXSharedSettings::posScale = {width / kDesignSize.width, 1};
  // LaunchCustomPhotoImport reads this to choose the picture size, so it must be set before a
  // photo is asked for.
  MOXSharedSettings::hiRes = frame.width > kWidestLowResFrame;
}

void LoadInterface() {
  MOXFontManager* fonts = MOXFontManager::GetInstance();
  fonts->LoadReplacementRules();
  for (const auto& [key, path] : kFonts) fonts->Load(path, key);
  for (const char* name : kLayouts) MOXLayoutManager::GetInstance()->LoadXml(name);
}

LevelLayer* OpenLevel() { return MainScene::instance ? MainScene::instance->levelLayer : nullptr; }

// A completed level does not count, even while its layer is still open.
bool IsPlaying(const LevelLayer* level) { return level && level->levelRunning && !level->levelCompleted; }

}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() {
  // An app that is not the launched one leaves the pointer to the other alone.
  if (launchedApp == this) launchedApp = nullptr;
}

GameApp* GameApp::GetInstance() { return launchedApp; }

engine::SurfaceFormat GameApp::surfaceFormat() const { return {.depth = 24, .stencil = 8}; }

bool GameApp::didLaunch() {
  launchedApp = this;
  static FrontendServices services;
  // Before LoadData, so that the data code finds its services in place. The object is static
  // because GameServices keeps using it after this method returns.
  GameServices::Set(&services);

  std::srand(static_cast<unsigned>(engine::now()));
  // Layouts and scenes come later, when the design size and posScale are already settled.
  FitToFrame();
  engine::files::addSearchPath("./assets");
  stage().setFrameInterval(1.0f / 60);

  InitParticlesManager();
  LoadData();
  LoadInterface();
  THAnalytics::GetInstance()->Init();
  ScenesManager::GetInstance()->RunWithScene(eScenes::Main);
  AppStarted();
  return true;
}

void GameApp::LoadData() {
  ConfigLoader* config = ConfigLoader::GetInstance();
  Profile* profile = Profile::GetInstance();
  // The device's language, until the profile says otherwise.
  LangManager::GetInstance()->SetLangByCode(engine::deviceLanguage());

  config->Init();
  profile->LoadLevelItems();
  // The profile may change the language set above, so the language table is loaded only after it.
  profile->Load(false);
  LangManager::GetInstance()->Load();
  config->PostProfileCheck();
  config->LoadCustomPack();
  config->LoadDailyPack();
  while (config->DeleteOldDailyPuzzles()) continue;
}

void GameApp::InitParticlesManager() {
  // Both live as long as the process, like the nodes that use them.
  static CParticleAPI* api = new CParticleAPI;
  CParticleAPI::InitPool();
  CParticleAPI::g_manager = new engParticleManager(api);
  CParticleAPI::g_manager->SetSearchPath("gfx/particles/");
  // Runs after a frame's updates and before its draw list is built. Stage::draw calls the
  // listeners too, so a drawing without an update also begins with the pointer at 0.
  stage().addAfterUpdateListener(1, [] { CParticleAPI::poolPointer = 0; });
}

// The count goes up inside the log call, which prints the value from before: a stored 4 is logged
// as 4 and becomes 5. Removing the log line would stop the counting.
void GameApp::AppStarted() { engine::log("App started %.0f", Profile::GetInstance()->launchesNum++); }

void GameApp::didEnterBackground() { stage().stopFrames(); }

void GameApp::willEnterForeground() { stage().startFrames(); }

void GameApp::AppToBackground(bool justSaved) {
  engine::log("App to background");
  // Before the touches end, so that a piece is saved where it is held.
  if (!justSaved) SaveGame();
  if (LevelLayer* level = OpenLevel()) level->ResetTouches();

  NetworkManager::GetInstance()->SendFBStat();
  THAnalytics::GetInstance()->AppGoesToBackground();
  // Undone by AppFromBackground, which cancels the notifications when the player returns.
  ConfigLoader::GetInstance()->RegisterNotifications();
}

// Saving a puzzle saves the profile with it.
void GameApp::SaveGame() {
  LevelLayer* level = OpenLevel();
  // With no level open, or a completed one, only the profile is written.
  if (IsPlaying(level)) return level->SaveProgress();
  Profile::GetInstance()->Save();
}

void GameApp::AppFromBackground() {
  engine::log("App from background %.0f", Profile::GetInstance()->launchesNum++);
  PlatformWrapper::GetInstance()->CancelNotifications();
}
