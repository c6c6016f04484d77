/*
 * Plays sound effects through whichever Output the host has set, at one volume for all. Device is
 * the Output for the sound card: it loads each file on its first play and keeps the sound until it
 * is destroyed itself.
 */
#include "engine/platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "engine/base/log.h"
#include "engine/files/files.h"

namespace engine::audio {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kVoices = 24;

Output* currentOutput = nullptr;
float currentVolume = 1;

class Device : public Output {
 public:
  ~Device() override {
    // The sounds must be freed while the mixer is still open.
    sounds.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void play(const std::string& path, float volume) override {
    Mix_Chunk* sound = load(path);
    if (!sound) return;
    // Channel -1 means all of them, so sounds already playing change too; 0.5 of 128 gives 64.
    Mix_Volume(-1, static_cast<int>(volume * MIX_MAX_VOLUME));
    Mix_PlayChannel(-1, sound, 0);
  }

 private:
  Mix_Chunk* load(const std::string& path) {
    // A null entry stays in the map, so an unreadable file is neither tried nor logged again.
    const auto [entry, isNew] = sounds.try_emplace(path, nullptr, Mix_FreeChunk);
    if (isNew) {
      entry->second.reset(Mix_LoadWAV(files::fullPath(path).c_str()));
      if (!entry->second) log("Cannot read the sound %s", path.c_str());
    }
    return entry->second.get();
  }

  std::map<std::string, std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>> sounds;  // null when unreadable
};

}  // namespace

std::unique_ptr<Output> openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
    log("No sound: %s", SDL_GetError());
    return nullptr;
  }
  Mix_AllocateChannels(kVoices);
  return std::make_unique<Device>();
}

void setOutput(Output* output) { currentOutput = output; }

// 1.5 becomes 1, and -1 or NaN becomes 0.
void setEffectsVolume(float volume) { currentVolume = volume > 0 ? std::min(volume, 1.0f) : 0; }

float effectsVolume() { return currentVolume; }

void playEffect(const std::string& path) {
  if (currentOutput) currentOutput->play(path, currentVolume);
}

}  // namespace engine::audio
