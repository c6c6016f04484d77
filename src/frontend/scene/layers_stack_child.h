#pragma once

// The second base of every screen on the main scene's layer stack. It says whether the screen takes input,
// and times the wait between its closing and its removal.

#include <cstdint>

#include "ui/layout/free_room.h"
#include "ui/layout/shown_boxes.h"

// What lies over a screen for a while, a hint, which what else comes over the screen leaves in view too.
class LaidOver {
 public:
  // In the world.
  virtual ShownBoxes Shown() const = 0;

 protected:
  ~LaidOver() = default;
};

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

  // In the world: what a notice laid over the screen must leave in view, the screen's own and the hint's.
  ShownBoxes KeepInView() const;
  // In the world: what the screen itself must leave in view. By default the buttons and words that it shows;
  // a screen adds the pictures and pieces that a player must see.
  virtual ShownBoxes ScreenShows() const;
  // In the world: what takes a press, which a notice covers only where nothing else leaves it room. By
  // default the layout's buttons.
  virtual ShownBoxes Buttons() const;
  // The screen is still bringing in what it shows, with pauses between, as a tab builds its rows one after
  // another; a notice waits for it before it moves.
  virtual bool IsComingIn() const { return false; }
  // Until it is taken away with null; it must outlive that.
  void LayOver(const LaidOver* hint) { laidOver = hint; }

  // No other screen of this run has it, unlike an address, which a screen made later may be given.
  std::uint64_t GetSerial() const { return serial; }

 protected:
  ~LayersStackChild() = default;

  bool enabled = false;

 private:
  static inline std::uint64_t lastSerial = 0;
  const std::uint64_t serial = ++lastSerial;
  const LaidOver* laidOver = nullptr;
  bool closeMarked = false;
  float closeDelay = 0;
  float closeTimer = 0;
};

// The window's room for a box laid over the screen, which may be null: free of `taken` and `aboveAll` where
// it can be, or else over the screen's pictures rather than its words, and its words rather than its
// buttons and `aboveAll`.
FreeRoom RoomOver(const LayersStackChild* screen, const ShownBoxes& taken, const ShownBoxes& aboveAll = {});
