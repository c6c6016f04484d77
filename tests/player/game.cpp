/*
 * Plays a story in a process of its own between launch and pause; an exception there becomes a
 * test failure, and the notes taken until then are still returned.
 */
#include "player/game.h"

#include <exception>

std::string Game::BeforeRestart(const std::function<void(std::string&)>& story, const Device& device) {
  return InOwnProcess([&] {
    std::string notes;
    try {
      player.Launch(device);
      story(notes);
      player.Pause();
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    return notes;
  });
}

void Game::BeforeRestart(const std::function<void()>& story, const Device& device) {
  BeforeRestart([&](std::string&) { story(); }, device);
}
