#pragma once

// The whole picture in a white frame, floating over the board for the player to look at and drag aside.
// The level hands it its touches.

#include <map>
#include <string>

#include "engine/scene/node.h"

namespace engine {
class DrawNode;
class Sprite;
}  // namespace engine

class FramedPic : public engine::Node {
 public:
  void Init(const std::string& path);
  // Sets `box`, scales the picture to fit it and redraws.
  void FitInto(engine::Size size);
  void Redraw();
  // In the parent's coordinates. The middle stays in the window, so that there is always some of the
  // picture to take hold of again.
  void PlaceAt(engine::Vec2 position);
  // Also lets go of its touches.
  void Hide();

  void TouchBegan(const engine::Touch& touch);
  void TouchMoved(const engine::Touch& touch);

  engine::Sprite* picture = nullptr;  // this and the button exist even when their files are missing
  engine::Sprite* closeButton = nullptr;
  bool shown = false;
  std::map<int, engine::Touch> touches;  // the fingers that hold it, by id
  engine::Size box;

 private:
  void UpdateTouchOffset(int id, engine::Vec2 location);

  engine::DrawNode* frame = nullptr;
  std::map<int, engine::Vec2> touchOffsets;  // where each finger took hold, in the node's own space
};
