/*
 * Keeps a screen's closing state and gathers the boxes that a notice must respect. The casts go
 * sideways from this base to the screen's node, which is its other base.
 */
#include "frontend/scene/layers_stack_child.h"

#include "engine/scene/node.h"
#include "ui/layout/mox_layout_button.h"

void LayersStackChild::MarkForClose(float delay) {
  closeMarked = true;
  closeDelay = delay;
  Disable();
}

// Input stays off until Enable is called, as MarkForClose disabled the screen.
void LayersStackChild::UnmarkForClose() {
  closeMarked = false;
  closeTimer = 0;
}

bool LayersStackChild::IncCloseTimer(float dt) {
  if (!closeMarked) return false;
  // With a delay of 0.25 and steps of 0.1, the third call returns true. With a delay of 0 the
  // first does, even for a step of 0.
  closeTimer += dt;
  return closeTimer >= closeDelay;
}

ShownBoxes LayersStackChild::KeepInView() const {
  ShownBoxes boxes = ScreenShows();
  if (!laidOver) return boxes;
  const ShownBoxes hint = laidOver->Shown();
  boxes.insert(boxes.end(), hint.begin(), hint.end());
  return boxes;
}

ShownBoxes LayersStackChild::Buttons() const {
  ShownBoxes boxes;
  AddBoxesOf<MOXLayoutButton>(dynamic_cast<const engine::Node*>(this), boxes);
  return boxes;
}

ShownBoxes LayersStackChild::ScreenShows() const {
  ShownBoxes boxes;
  AddShown(dynamic_cast<const engine::Node*>(this), boxes);
  return boxes;
}

FreeRoom RoomOver(const LayersStackChild* screen, const ShownBoxes& taken, const ShownBoxes& aboveAll) {
  ShownBoxes words;
  ShownBoxes buttons = aboveAll;
  // Without a screen, only `taken` and `aboveAll` limit the room.
  if (screen) {
    AddShown(dynamic_cast<const engine::Node*>(screen), words);
    const ShownBoxes pressed = screen->Buttons();
    buttons.insert(buttons.end(), pressed.begin(), pressed.end());
  }
  return FreeRoom(engine::windowSize(), {taken, words, buttons});
}
