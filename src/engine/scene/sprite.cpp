/*
 * Turns a texture, or a rectangle of it, into a node that draws one quad. Creation goes through
 * setTexture, which selects the whole picture, and setTextureRect, which also sets the content
 * size. Drawing reads the rectangle, not the content size, so the two may differ later.
 */
#include "engine/scene/sprite.h"

namespace engine {

Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

Sprite* Sprite::fromFile(const std::string& path) { return fromTexture(textures::load(path)); }

Sprite* Sprite::fromTexture(Texture* texture) {
  if (!texture) return nullptr;
  auto* sprite = create<Sprite>();
  sprite->setTexture(texture);
  return sprite;
}

Sprite* Sprite::fromTexture(Texture* texture, const Rect& rect) {
  Sprite* sprite = fromTexture(texture);
  // Comes second, as setTexture has just reset the rectangle to the whole texture.
  if (sprite) sprite->setTextureRect(rect);
  return sprite;
}

bool Sprite::initWithFile(const std::string& path) {
  Texture* loaded = textures::load(path);
  if (loaded) setTexture(loaded);
  return loaded != nullptr;
}

void Sprite::setTexture(Texture* value) {
  texture = value;
  if (value) setTextureRect({{}, value->getSize()});
}

void Sprite::setTextureRect(const Rect& rect) {
  textureRect = rect;
  setContentSize(rect.size());
}

void Sprite::draw(Renderer& renderer, const Transform& transform) {
  const auto [width, height] = textureRect.size();
  if (!texture || getOpacity() == 0 || width <= 0 || height <= 0) return;

  const Size whole = texture->getSize();
  // Pixels become shares of the texture: x 64 and width 64 in a texture 256 wide give left 0.25
  // and right 0.5.
  float left = textureRect.x / whole.width;
  float right = textureRect.maxX() / whole.width;
  float top = textureRect.y / whole.height;
  float bottom = textureRect.maxY() / whole.height;
  // Only the texture coordinates swap, so a mirrored picture keeps its place.
  if (flippedX) std::swap(left, right);
  if (flippedY) std::swap(top, bottom);

  const Color4 tint = premultiply(getColor(), getOpacity());
  // Node y runs up and texture y runs down, so the corners at y 0 take `bottom`.
  const Quad quad{{{0, 0}, {left, bottom}, tint},
                  {{width, 0}, {right, bottom}, tint},
                  {{width, height}, {right, top}, tint},
                  {{0, height}, {left, top}, tint}};
  renderer.drawQuad(quad, {texture, blend, shader}, transform);
}

SpriteBatch* SpriteBatch::fromFile(const std::string& path) {
  Texture* texture = textures::load(path);
  return texture ? create<SpriteBatch>(texture) : nullptr;
}

}  // namespace engine
