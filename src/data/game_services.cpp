/*
 * Hands out the registered services, or an object that does nothing without them.
 */
#include "data/game_services.h"

namespace {

GameServices* current = nullptr;

}  // namespace

GameServices& GameServices::Get() {
  static GameServices none;
  return current ? *current : none;
}

void GameServices::Set(GameServices* services) { current = services; }
