#include "frontend/menu/tiles/thumbnail_frame.h"

#include "ui/mox_shared_settings.h"

ThumbnailFrame* ThumbnailFrame::AddTo(engine::Node* picture) {
  auto* frame = engine::create<ThumbnailFrame>();
  picture->addChild(frame, -1);
  frame->Paint({}, MOXSharedSettings::hiRes ? 6 : 4);
  return frame;
}

void ThumbnailFrame::Paint(engine::Color4F color, float thickness) {
  const auto [width, height] = getParent()->getContentSize();
  clear();
  // Four bars, since one rectangle would fill every pixel of the picture a second time.
  drawSolidRect({-thickness, -thickness}, {width + thickness, 0}, color);
  drawSolidRect({-thickness, height}, {width + thickness, height + thickness}, color);
  drawSolidRect({-thickness, 0}, {0, height}, color);
  drawSolidRect({width, 0}, {width + thickness, height}, color);
}
