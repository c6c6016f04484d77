/*
 * Requests a picture over HTTP, then decodes it, makes it a texture and scales the sprite to fit.
 */
#include "frontend/dialogs/remote_sprite.h"

#include <algorithm>

#include "engine/net/http.h"

namespace http = engine::http;

void RemoteSprite::Init(const std::string& from, engine::Size size) {
  address = from;
  targetSize = size;
  if (address.empty()) return;
  // The sprite holds the only lasting reference, so lock() gives null once it is destroyed.
  link = std::make_shared<RemoteSprite*>(this);
  http::send({.url = address}, [watched = std::weak_ptr(link)](const http::Response& response) {
    const auto sprite = watched.lock();
    if (sprite && response.succeeded) (*sprite)->ShowPicture(response.body);
  });
}

void RemoteSprite::ShowPicture(const std::string& bytes) {
  std::optional<engine::Image> picture = engine::decodeImage(bytes);
  engine::Texture* loaded = picture ? engine::textures::add(address, std::move(*picture)) : nullptr;
  if (!loaded) return;
  setTexture(loaded);
  const engine::Size size = loaded->getSize();
  // The smaller ratio keeps the proportions: 400 by 200 into 100 by 100 gives 0.25.
  setScale(std::min(targetSize.width / size.width, targetSize.height / size.height));
}
