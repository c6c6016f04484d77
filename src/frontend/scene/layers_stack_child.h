#pragma once

// The second base of every screen on the main scene's layer stack. It says whether the screen takes input,
// and times the wait between its closing and its removal.

#include "ui/layout/shown_boxes.h"

class LayersStackChild {
 public:
  // A screen that is marked for close stays disabled.
  virtual void Enable() { enabled = !closeMarked; }
  virtual void Disable() { enabled = false; }
  bool IsEnabled() const { return enabled; }

  // The screen is removed `delay` seconds from now.
  void MarkForClose(float delay);
  void UnmarkForClose();
  bool IsMarkedForClose() const { return closeMarked; }
  // True once a marked screen is due for removal.
  bool IncCloseTimer(float dt);

  // In the world: what a hint or a notice laid over the screen must leave in view. By default the buttons
  // and words that the screen shows; a screen adds the pictures and pieces that a player must see.
  virtual ShownBoxes KeepInView() const;

 protected:
  ~LayersStackChild() = default;

  bool enabled = false;

 private:
  bool closeMarked = false;
  float closeDelay = 0;
  float closeTimer = 0;
};
