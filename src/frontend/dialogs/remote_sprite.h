#pragma once

// A sprite whose picture comes from an address. It is empty until the picture has arrived, and stays so if
// it never does.

#include <memory>
#include <string>

#include "engine/scene/sprite.h"

class RemoteSprite : public engine::Sprite {
 public:
  // The picture is scaled to fit `size`.
  void Init(const std::string& address, engine::Size size);

 private:
  void ShowPicture(const std::string& bytes);

  std::string address;
  engine::Size targetSize;
  std::shared_ptr<RemoteSprite*> link;  // the request watches this, and so learns that the sprite has gone
};
