/*
 * Shows a background and a logo, sends the first requests, and soon replaces itself with the main
 * menu. The pictures are built in one step and the requests and timer started in another, after
 * which the scene's slots carry the handover.
 */
#include "frontend/scene/splash_layer.h"

#include "data/config_loader.h"
#include "engine/scene/sprite.h"
#include "frontend/menu/main_menu.h"
#include "frontend/scene/main_scene.h"
#include "frontend/scene/pictures.h"
#include "online/network_manager.h"
#include "ui/mox_shared_settings.h"

namespace {

// In seconds: the first from the scene's start, the others from the menu's opening.
constexpr float kSplashTime = 0.01f;
constexpr float kMenuEntranceDelay = 1.0f;
constexpr float kFirstTabDelay = 1.7f;

}  // namespace

bool SplashLayer::init() {
  const engine::Size window = engine::windowSize();

  engine::Sprite* background = SpriteOrBlank("gfx/SplashBg.png");
  background->setScale(ScaleToCover(background->getContentSize(), window));
  background->setPosition(window.center());
  addChild(background);

  engine::Sprite* logo = SpriteOrBlank("gfx/SplashLogo.jpg");
  logo->setScale(MOXSharedSettings::hiRes ? 0.5f : 1.0f);
  logo->setPosition(window.center());
  addChild(logo);
  return true;
}

void SplashLayer::Init() {
  ConfigLoader::GetInstance()->LoadDailyPuzzleFromServer();
  NetworkManager::GetInstance()->Init();
  NetworkManager::GetInstance()->SendInitPacket();
  runAfter(kSplashTime, [this] { ShowMenu(); });
}

void SplashLayer::ShowMenu() {
  MainScene* scene = MainScene::instance;
  // The closed splash is removed only by a later update, so this method can still finish.
  scene->CloseSplashLayer();
  scene->ShowMainMenu();
  // The slot is filled by ShowMainMenu, so these calls must follow it.
  scene->mainMenu->InitAnim(kMenuEntranceDelay);
  scene->mainMenu->ShowMainMenuWithTimeout(kFirstTabDelay);
}
