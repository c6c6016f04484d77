#include "frontend/scene/layers_stack_child.h"

void LayersStackChild::MarkForClose(float delay) {
  closeMarked = true;
  closeDelay = delay;
  Disable();
}

void LayersStackChild::UnmarkForClose() {
  closeMarked = false;
  closeTimer = 0;
}

bool LayersStackChild::IncCloseTimer(float dt) {
  if (!closeMarked) return false;
  closeTimer += dt;
  return closeTimer >= closeDelay;
}
