#pragma once

// A picture ready for drawing, and the cache that shares pictures by key. A texture goes to GL when it is
// first drawn; small ones then share atlas pages, which nothing outside the renderer can tell.

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/render/image.h"

namespace engine {

class Atlas;
class TextureSlot;

enum class Filter { Linear, Nearest };

class Texture : public Object {
 public:
  // Autoreleased and in no cache. Null for an empty picture or one larger than GL allows.
  static Texture* fromImage(Image image);
  // The same from a picture file.
  static Texture* fromFile(const std::string& path);

  // In design units: the pixels divided by the picture's density.
  Size getSize() const { return size; }
  // Textures start out linear.
  void setFilter(Filter value);

 private:
  friend class Renderer;

  static Texture* make(Image image, Atlas& atlas);
  Texture(Image image, Atlas& atlas);
  ~Texture() override;

  // Where the pixels are in GL. `alone` asks for a GL texture that holds nothing else.
  const std::shared_ptr<TextureSlot>& place(bool alone);

  Image image;  // until it is placed
  Atlas& atlas;
  std::shared_ptr<TextureSlot> slot;
  Size size;
  Filter filter = Filter::Linear;
  bool opaque;
};

namespace textures {

// The picture file at a path, as files::fullPath finds it; null and one log line when it cannot be loaded.
// A file that has been written anew is read again.
Texture* load(const std::string& path);
// Caches a picture under a key of the caller's making, in place of whatever had that key.
Texture* add(const std::string& key, Image image);
Texture* find(const std::string& key);
// Whoever still holds the texture keeps it.
void remove(const std::string& key);
// Drops every texture that only the cache holds.
void removeUnused();

}  // namespace textures
}  // namespace engine
