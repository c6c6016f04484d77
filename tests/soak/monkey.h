#pragma once

// Three fingers without a plan. They aim at buttons, tiles and pieces more often than chance would, so that
// they get somewhere, and their mood swings between one finger at a time and all three at once.

#include <array>
#include <optional>

#include "player/puzzle_player.h"
#include "support/dice.h"

class Monkey {
 public:
  Monkey(Rig& rig, Dice& dice) : player(rig), dice(dice) {}

  // The input of one frame; the caller steps it.
  void Act();
  // Cancels every finger that is down.
  void LetGo();

  int touches = 0;
  int cancels = 0;

 private:
  struct Gesture {
    engine::Vec2 at;
    engine::Vec2 to;
    int moveFrames = 0;
    int restFrames = 0;
  };

  void Advance(int finger);
  Gesture Invent();
  std::optional<Gesture> MovePiece(const LevelLayer& level);
  engine::Vec2 Aim();
  template <typename Kind>
  std::optional<engine::Vec2> AimAt(engine::Node* root);
  engine::Vec2 Anywhere();
  engine::Vec2 Near(engine::Vec2 point, float reach);

  Player player;
  Dice& dice;
  std::array<std::optional<Gesture>, 3> fingers;
  bool frantic = false;
};
