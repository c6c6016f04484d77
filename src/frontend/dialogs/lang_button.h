#pragma once

// One language in the settings' grid: its flag and its name, lit while it is the chosen one. The settings
// dialog does the hit test.

#include <string>

#include "engine/scene/sprite.h"

class MOXFont;

class LangButton : public engine::Sprite {
 public:
  void Init(const std::string& langCode);

  const std::string& GetCode() const { return code; }
  void SetSelected(bool selected = true);
  bool IsSelected() const { return highlight && highlight->isVisible(); }
  // Writes the name from the language table as it is loaded now.
  void UpdateString();

 private:
  void ShowName(int height);

  std::string code;
  engine::Sprite* highlight = nullptr;  // made when first selected
  MOXFont* label = nullptr;
};
