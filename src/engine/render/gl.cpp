/*
 * Holds the GL calls that the renderer's files share. They work on GL's current bindings:
 * makeTexture replaces the bound texture, while FramebufferBinding puts the earlier framebuffer
 * back.
 */
#include "engine/render/gl.h"

#include <algorithm>

namespace engine::gl {

int largestTextureSide() {
  GLint side = kLongestImageSide;  // stands when there is no context to ask
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  return std::min(side, kLongestImageSide);
}

GLuint makeTexture(int width, int height, int channels, const uint8_t* pixels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // ES 2.0 samples sides that are no powers of two only with clamping and without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Rows have no padding: 5 RGB pixels take 15 bytes, where the default alignment of 4 would step
  // 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint layout = channels == 3 ? GL_RGB : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, layout, width, height, 0, layout, GL_UNSIGNED_BYTE, pixels);
  return name;
}

Image readPixels(int x, int y, int width, int height) {
  Image image(width, height);
  image.premultiplied = true;
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL returns the bottom row first. Of 5 rows, 0 swaps with 4 and 1 with 3; row 2 stays.
  for (int row = 0; row < height / 2; ++row) {
    std::swap_ranges(image.at(0, row), image.at(0, row + 1), image.at(0, height - 1 - row));
  }
  return image;
}

FramebufferBinding::FramebufferBinding(GLuint framebuffer) {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

FramebufferBinding::~FramebufferBinding() { glBindFramebuffer(GL_FRAMEBUFFER, before); }

}  // namespace engine::gl
