#pragma once

// What a player reads or presses on a screen, as boxes in the window. Whatever the game lays over a screen
// for a while, a hint's cloud or a desktop notice, is placed where it covers none of them.

#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}
class MOXFont;

using ShownBoxes = std::vector<engine::Rect>;

// In the world: what the label's lines cover, which may be much less than its node's box.
engine::Rect WordsBox(const MOXFont& label);

// Adds the buttons and the labels with words that are shown at or below the node.
void AddShown(const engine::Node* node, ShownBoxes& boxes);

// Adds the boxes of the visible nodes at or below `node` that `picked` chooses, and looks no further below
// those.
void AddBoxesWhere(const engine::Node* node, bool (*picked)(const engine::Node&), ShownBoxes& boxes);

// The same for the nodes of one class, such as the tiles of a list or the sprites of a bar.
template <typename T>
void AddBoxesOf(const engine::Node* node, ShownBoxes& boxes) {
  AddBoxesWhere(
      node, [](const engine::Node& each) { return dynamic_cast<const T*>(&each) != nullptr; }, boxes);
}
