/*
 * Draws a picture in a white frame with a shadow and a close button, and lets one finger drag it
 * about. Init builds the children, the frame first so that it lies behind the picture. The node's
 * origin is the picture's middle, from which the frame and the button are measured. A touch first
 * records where it took hold, and later moves go through PlaceAt, which clamps in window
 * coordinates.
 */
#include "level/framed_pic.h"

#include <algorithm>

#include "engine/scene/draw_node.h"
#include "engine/scene/sprite.h"
#include "frontend/scene/pictures.h"
#include "ui/mox_shared_settings.h"

using engine::Size;
using engine::Touch;
using engine::Vec2;

namespace {

constexpr float kCloseButtonScale = 0.75f;
constexpr engine::Color4F kShadowColor{0, 0, 0, 0.5f};
constexpr engine::Color4F kFrameColor{1, 1, 1, 1};

}  // namespace

void FramedPic::Init(const std::string& path) {
  frame = engine::create<engine::DrawNode>();
  addChild(frame);

  picture = SpriteOrBlank(path);
  addChild(picture);

  closeButton = SpriteOrBlank("gfx/ui/Buttons/Close.png");
  closeButton->setScale(kCloseButtonScale);
  addChild(closeButton);
  Redraw();
}

void FramedPic::FitInto(Size size) {
  box = size;
  picture->setScale(ScaleToFit(picture->getContentSize(), box));
  Redraw();
}

void FramedPic::Redraw() {
  const float border = MOXSharedSettings::hiRes ? 4 : 2;
  // Half the picture's size as scaled, so the scale has to be set before this runs.
  const Vec2 corner = picture->getBoundingBox().size().center();
  frame->clear();
  frame->setLineWidth(border);
  // The shadow goes first and the frame covers most of it. With a border of 4, a strip 2 wide
  // shows at the right and below.
  frame->drawSolidRect(-corner + Vec2(0.5f, -1.5f) * border, corner + Vec2(1.5f, 0.5f) * border,
                       kShadowColor);
  frame->drawSolidRect(-corner - Vec2(border, border), corner + Vec2(border, border), kFrameColor);
  closeButton->setPosition(corner);
}

void FramedPic::Hide() {
  touches.clear();
  setVisible(false);
  shown = false;
}

void FramedPic::TouchBegan(const Touch& touch) {
  touches[touch.id] = touch;
  UpdateTouchOffset(touch.id, touch.location);
}

void FramedPic::PlaceAt(Vec2 position) {
  const Vec2 onScreen = getParent()->toWorld(position);
  const Size window = engine::windowSize();
  setPosition(getParent()->toLocal(
      {std::clamp(onScreen.x, 0.0f, window.width), std::clamp(onScreen.y, 0.0f, window.height)}));
}

// A finger, or a mouse dragged beyond the window, would carry the picture out of sight.
void FramedPic::TouchMoved(const Touch& touch) {
  // With two fingers down the picture stays put rather than jump between them.
  if (touches.size() != 1) return;
  const auto offset = touchOffsets.find(touch.id);
  PlaceAt(getParent()->toLocal(touch.location) - (offset != touchOffsets.end() ? offset->second : Vec2()));
}

void FramedPic::UpdateTouchOffset(int id, Vec2 location) { touchOffsets[id] = toLocal(location); }
