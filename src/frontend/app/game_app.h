#pragma once

// The application object: it starts the game, and saves it when the player leaves. A host makes one, keeps
// it until the process ends and calls it on the game thread.

#include "engine/platform/application.h"

class GameApp : public engine::Application {
 public:
  GameApp();
  ~GameApp() override;

  // Null until the game has been launched.
  static GameApp* GetInstance();

  engine::SurfaceFormat surfaceFormat() const override;
  bool didLaunch() override;
  // These two only stop and restart the frames.
  void didEnterBackground() override;
  void willEnterForeground() override;

  // The game's own work on pause and resume. There is no shutdown step, so the pause saves everything,
  // unless the host has `justSaved` it with SaveGame, as a close does, which would write it all again.
  void AppToBackground(bool justSaved = false);
  void AppFromBackground();
  // Of the pause's work only the save: the puzzle being played with the profile, or else the profile.
  void SaveGame();

  // The part of the launch that reads the configuration, the profile and the language table.
  static void LoadData();

 private:
  void InitParticlesManager();
  void AppStarted();
};
