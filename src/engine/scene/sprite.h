#pragma once

// A node that shows a rectangle of a texture, anchored at its centre. Without a texture it draws nothing.

#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite : public Node {
 public:
  Sprite();

  // Null when the picture cannot be loaded.
  static Sprite* fromFile(const std::string& path);
  // Null for a null texture.
  static Sprite* fromTexture(Texture* texture);
  static Sprite* fromTexture(Texture* texture, const Rect& rect);

  // Shows the whole picture; false, with nothing changed, when it cannot be loaded.
  bool initWithFile(const std::string& path);

  Texture* getTexture() const { return texture; }
  // Shows the whole texture and takes its size. Null leaves the size as it is.
  void setTexture(Texture* value);
  // The part that is shown, with y counted from the texture's top edge. It becomes the content size too.
  // A content size that is set afterwards moves the box, but does not stretch the picture.
  const Rect& getTextureRect() const { return textureRect; }
  void setTextureRect(const Rect& rect);

  bool isFlippedX() const { return flippedX; }
  bool isFlippedY() const { return flippedY; }
  void setFlippedX(bool value) { flippedX = value; }
  void setFlippedY(bool value) { flippedY = value; }

  void setBlend(Blend value) { blend = value; }
  // The shader sees the whole texture, and nothing else, between the coordinates 0 and 1.
  void setShader(std::shared_ptr<Shader> value) { shader = std::move(value); }

  void draw(Renderer& renderer, const Transform& transform) override;

 private:
  Ref<Texture> texture;
  std::shared_ptr<Shader> shader;
  Rect textureRect;
  Blend blend = Blend::Normal;
  bool flippedX = false;
  bool flippedY = false;
};

// A parent for sprites of one texture, such as the glyphs of a text. They follow each other in the draw
// list, so they are one draw call.
class SpriteBatch : public Node {
 public:
  explicit SpriteBatch(Texture* texture) : texture(texture) {}

  // Null when the picture cannot be loaded.
  static SpriteBatch* fromFile(const std::string& path);

  Texture* getTexture() const { return texture; }

 private:
  Ref<Texture> texture;
};

}  // namespace engine
