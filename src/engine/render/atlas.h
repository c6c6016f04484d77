#pragma once

// Where textures live in GL. Small ones share pages, because changing textures between draws costs more
// than the drawing. A page goes when the last slot on it does.

#include <memory>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/shelf_packer.h"

namespace engine {

struct TexturePage;

// One picture's place: a part of a shared page, or a GL texture of its own.
class TextureSlot {
 public:
  static std::shared_ptr<TextureSlot> alone(const Image& image);

  TextureSlot(std::shared_ptr<TexturePage> page, PixelRect area);
  TextureSlot(const TextureSlot&) = delete;
  TextureSlot& operator=(const TextureSlot&) = delete;
  ~TextureSlot();

  unsigned glName() const { return name; }
  bool isShared() const;
  // From the picture's coordinates to the page's, never reaching a neighbour.
  Vec2 toPage(Vec2 texCoord) const;
  // The same picture in a GL texture of its own.
  std::shared_ptr<TextureSlot> copyOut() const;

 private:
  std::shared_ptr<TexturePage> page;
  PixelRect area;  // without the border
  Rect texCoords;
  unsigned name;
};

class Atlas {
 public:
  // On a shared page when the picture is small enough.
  std::shared_ptr<TextureSlot> place(const Image& image);

 private:
  std::vector<std::weak_ptr<TexturePage>> pages;
};

}  // namespace engine
