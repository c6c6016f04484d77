#pragma once

// The player's level and lifetime totals, as they stood when the dialog opened.

#include "frontend/dialogs/generic_dialog.h"

class StatDialog : public GenericDialog {
 public:
  bool init() override;
  void Init();

 private:
  void CloseButtonClicked();
};
