#pragma once

// OpenGL ES 2.0, and the few uses of it that the renderer's files share. The game never includes this.

#include <GLES2/gl2.h>

#include "engine/render/image.h"

namespace engine::gl {

// Vertex attributes have the same place in every program.
enum Attribute : GLuint { kPosition, kTexCoord, kColor };

int largestTextureSide();
// Linear and clamped, and left bound. Without pixels its content is undefined.
GLuint makeTexture(int width, int height, int channels = 4, const uint8_t* pixels = nullptr);
// Of the bound framebuffer: premultiplied, top row first.
Image readPixels(int x, int y, int width, int height);

// Binds a framebuffer for as long as it lives.
class FramebufferBinding {
 public:
  explicit FramebufferBinding(GLuint framebuffer);
  FramebufferBinding(const FramebufferBinding&) = delete;
  FramebufferBinding& operator=(const FramebufferBinding&) = delete;
  ~FramebufferBinding();

 private:
  GLint before = 0;
};

}  // namespace engine::gl
