#pragma once

// Makes the scene that the engine runs. The game has only one, which starts with the splash screen.

enum class eScenes { None = 0, Main = 4 };

class ScenesManager {
 public:
  static ScenesManager* GetInstance();

  void RunWithScene(eScenes scene);
  eScenes GetCurrentScene() const { return currentScene; }

 private:
  eScenes currentScene = eScenes::None;
};
