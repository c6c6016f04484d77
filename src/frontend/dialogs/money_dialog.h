#pragma once

// The coin shop, where coins are earned rather than bought: by watching a video, and by the first login to
// the social network. The coins arrive later, through the native entries.

#include "frontend/dialogs/generic_dialog.h"

class MoneyDialog : public GenericDialog {
 public:
  bool init() override;

 private:
  void CloseButtonClicked();
  void FreeButtonClicked();
  void FBButtonClicked();

  void DimLevel();
  void UpdateAdditionalButtons();
};
