#pragma once

// Loading a picture for a screen and sizing it to a box.

#include <string>

#include "engine/scene/sprite.h"

class ResizeableSprite;

// Never null: a picture that is missing gives a sprite of size 1 x 1 that draws nothing.
engine::Sprite* SpriteOrBlank(const std::string& path);

// The uniform scale at which a picture fills the whole box, and the one at which it just fits inside.
float ScaleToCover(engine::Size picture, engine::Size box);
float ScaleToFit(engine::Size picture, engine::Size box);

// A volume slider shows its level by the groove of its bar lit from the left end up to the knob, the
// settings' and the level menu's alike. The fill goes under whatever the bar gets next; null without its
// picture, and then the level is not shown.
ResizeableSprite* AddSliderFill(engine::Node* bar);
void ShowSliderLevel(ResizeableSprite* fill, const engine::Node* knob);
