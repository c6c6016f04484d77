#pragma once

// Sound effects. The host chooses where they go; with no output the game is silent.

#include <memory>
#include <string>

namespace engine::audio {

class Output {
 public:
  virtual ~Output() = default;
  // `path` is the asset's name as the game gave it; the volume is from 0 to 1.
  virtual void play(const std::string& path, float volume) = 0;
};

// The sound card; null and one log line when there is none. A file that is missing or corrupt plays nothing
// and is logged once.
std::unique_ptr<Output> openDevice();
// Not owned; null for silence.
void setOutput(Output* output);

void setEffectsVolume(float volume);
float effectsVolume();
// Plays a file once and returns at once.
void playEffect(const std::string& path);

}  // namespace engine::audio
