#pragma once

// The screen that covers the wait while a puzzle is cut. It is never on the layer stack, so it takes no
// touches.

#include "frontend/dialogs/generic_dialog.h"

class LoadingSprite;

class LoadingDialog : public GenericDialog {
 public:
  bool init() override;
  void Init();

  // The level is behind it by now: the cover fades, and the spinner keeps turning.
  void SwitchToLevelLoad();

 private:
  LoadingSprite* spinner = nullptr;
};
