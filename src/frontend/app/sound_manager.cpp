/*
 * Plays a sound effect by its number, looking up the file name in a table that must keep the order
 * of eSoundsList.
 */
#include "frontend/app/sound_manager.h"

#include <array>

#include "data/profile.h"
#include "engine/base/log.h"
#include "engine/platform/audio.h"

namespace {

// In the order of eSoundsList.
constexpr std::array<const char*, sndNewRecord> kFileNames = {
    "button_click", "Hint",          "finish_level2", "PieceSet",
    "PieceSelect",  "PieceDeselect", "Coin2",         "StartLevel",
    "PicOut",       "PicIn",         "Magneto",       "Trash",
    "CounterDone",  "SpecialEffect", "NewPiece",      "LevelCompletedSign",
    "Ticker",       "LevelUp",       "NewRecord"};

}  // namespace

SoundManager* SoundManager::GetInstance() {
  static SoundManager instance;
  return &instance;
}

void SoundManager::PlaySound(eSoundsList sound) {
  // Set at each call, so a volume changed in the profile counts from the next sound.
  engine::audio::setEffectsVolume(Profile::GetInstance()->soundVol);
  // Guards the table: sndButtonClick becomes index 0 and plays sfxAndroid/button_click.ogg, and
  // numbers outside the list play nothing.
  if (sound < sndButtonClick || sound > sndNewRecord) return;
  engine::audio::playEffect(engine::format("sfxAndroid/%s.ogg", kFileNames[sound - sndButtonClick]));
}
