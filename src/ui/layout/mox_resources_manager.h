#pragma once

// Finds the picture that a layout names without an extension: a PNG file, or else a JPEG file.

#include <string>

namespace engine {
class Texture;
}

class MOXResourcesManager {
 public:
  static MOXResourcesManager* GetInstance();

  // Null when no file loads.
  engine::Texture* GetTextureForName(const std::string& name) const;
};
