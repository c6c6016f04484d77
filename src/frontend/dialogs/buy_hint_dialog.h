#pragma once

// Sells ten hints of the kind that the player has run out of. With too few coins it opens the coin shop
// on top of itself, and is still there afterwards.

#include "frontend/dialogs/generic_dialog.h"
#include "level/level_types.h"

class BuyHintDialog : public GenericDialog {
 public:
  void Init(eHintType type);

 private:
  void OkButtonClicked();
  void CloseButtonClicked();

  eHintType hintType = eHintType::None;
  int price = 0;  // in coins, of all ten
};
