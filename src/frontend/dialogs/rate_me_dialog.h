#pragma once

// Asks the player for a rating. The Java side decides when to ask, and what follows from each answer.

#include "frontend/dialogs/generic_dialog.h"

class RateMeDialog : public GenericDialog {
 public:
  bool init() override;

 private:
  void OkButtonClicked();
  void LaterButtonClicked();
  void NeverButtonClicked();
};
