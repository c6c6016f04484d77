/*
 * Records the requested scene and, for the main one, creates it, opens its splash screen and hands
 * it to the engine's stage.
 */
#include "frontend/scene/scenes_manager.h"

#include "engine/stage.h"
#include "frontend/scene/main_scene.h"

ScenesManager* ScenesManager::GetInstance() {
  static ScenesManager instance;
  return &instance;
}

void ScenesManager::RunWithScene(eScenes scene) {
  currentScene = scene;
  if (scene != eScenes::Main) return;
  MainScene::instance = engine::create<MainScene>();
  MainScene::instance->ShowSplashLayer();
  engine::stage().runScene(MainScene::instance);
}
