#pragma once

// The fixture of every test that needs the whole game. A test begins with player.Launch().

#include <functional>
#include <string>

#include "frontend/scene/main_scene.h"
#include "player/player.h"
#include "support/engine_test.h"

class Game : public EngineTest {
 protected:
  // A restart: in a process of its own the game is launched, `story` is played and the player leaves, which
  // saves. Comes before this process's own launch, which then finds the same files. What the story notes
  // down is returned.
  std::string BeforeRestart(const std::function<void(std::string& notes)>& story, const Device& device = {});
  void BeforeRestart(const std::function<void()>& story, const Device& device = {});

  MainScene& Scene() const { return player.Scene(); }

  Player player{*this};
};
