#pragma once

// Collects what the nodes draw, and sends it to GL with consecutive shapes of one texture, shader and blend
// as one draw call. Everything is copied as it is handed in, and nothing is allocated once the lists have
// grown. Colours are premultiplied throughout.

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

class Shader;
class Texture;
class TextureSlot;

enum class Blend {
  Normal,    // one, one minus source alpha
  Additive,  // one, one
};

struct Vertex {
  Vec2 position;
  Vec2 texCoord;  // 0 to 1 across the texture, from its top left corner
  Color4 color;
};

struct Quad {
  Vertex bottomLeft, bottomRight, topRight, topLeft;
};

struct Material {
  Texture* texture = nullptr;  // null is plain white
  Blend blend = Blend::Normal;
  std::shared_ptr<Shader> shader{};  // null is the standard one
};

// Where a flush goes: a rectangle of pixels of the bound framebuffer.
struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
};

struct DrawStats {
  int drawCalls = 0;
  int triangles = 0;
};

class Renderer {
 public:
  enum class Destination { Window, Image };

  explicit Renderer(Destination destination) : destination(destination) {}

  // Starts an empty list for a canvas of this size.
  void begin(Size canvas);

  // A quad that lies wholly outside the canvas or the clip costs nothing.
  void drawQuad(const Quad& quad, const Material& material, const Transform& transform);
  // Three vertices a triangle.
  void drawTriangles(std::span<const Vertex> corners, const Material& material, const Transform& transform);
  // Calls back at this point of the flush, with the transform it was given.
  void addCommand(std::function<void(const Transform&)> command, const Transform& transform);

  // Clips to a rectangle of the canvas, inside the clip before it.
  void pushClip(const Rect& rect);
  void popClip();

  DrawStats flush(const Viewport& viewport);

 private:
  struct Batch {
    std::shared_ptr<TextureSlot> slot;  // any on the page, which it keeps alive; null without a texture
    std::shared_ptr<Shader> shader;
    Blend blend = Blend::Normal;
    bool opaque = false;  // needs no blending
    Rect clip;
    size_t first = 0;  // in `vertices`
    size_t count = 0;
    std::function<void()> command{};
  };

  Batch& batchFor(const std::shared_ptr<TextureSlot>& slot, const Material& material);
  void append(std::span<Vertex> corners, const Material& material);
  void submit(const Batch& batch) const;
  void applyClip(const Rect& clip, const Viewport& viewport) const;

  Destination destination;
  Size canvas;
  std::vector<Vertex> vertices;
  std::vector<Batch> batches;
  std::vector<Rect> clips;
};

}  // namespace engine
