#include "frontend/dialogs/loading_sprite.h"

#include <vector>

namespace act = engine::act;

namespace {

constexpr float kCell = 128;
constexpr int kFrames = 7;  // the cells after the strip's first
constexpr float kFrameTime = 0.1f;

}  // namespace

void LoadingSprite::Init() {
  std::vector<engine::Rect> frames;
  for (int cell = 1; cell <= kFrames; ++cell) frames.emplace_back(kCell * cell, 0, kCell, kCell);

  initWithFile("gfx/ui/LoadingCircle-hd.png");
  // Or the whole strip would flash up until the animation's first step.
  setTextureRect(frames.front());
  setScale(0.5f);
  runAction(act::repeatForever(act::animate(frames, kFrameTime)));
}
