#pragma once

// Plays the game's sound effects at the volume that the player has chosen.

enum eSoundsList : int {
  sndButtonClick = 1,
  sndHint,
  sndFinishLevel2,
  sndPieceSet,
  sndPieceSelect,
  sndPieceDeselect,
  sndCoin2,
  sndStartLevel,
  sndPicOut,
  sndPicIn,
  sndMagneto,
  sndTrash,
  sndCounterDone,
  sndSpecialEffect,
  sndNewPiece,
  sndLevelCompletedSign,
  sndTicker,
  sndLevelUp,
  sndNewRecord,
};

class SoundManager {
 public:
  static SoundManager* GetInstance();

  // Returns at once. A value that is no sound plays nothing.
  static void PlaySound(eSoundsList sound);
};
