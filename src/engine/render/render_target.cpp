/*
 * Pairs a GL texture with a framebuffer that writes to it; each draw runs a renderer of its own
 * from begin to flush, and as only the constructor clears the picture, successive draws add up
 * until read fetches the pixels.
 */
#include "engine/render/render_target.h"

#include <algorithm>

#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

RenderTarget::RenderTarget(int wantedWidth, int wantedHeight)
    : width(std::clamp(wantedWidth, 1, gl::largestTextureSide())),
      height(std::clamp(wantedHeight, 1, gl::largestTextureSide())),
      texture(gl::makeTexture(width, height)) {
  glGenFramebuffers(1, &framebuffer);
  const gl::FramebufferBinding binding(framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  // glClear obeys the scissor, which is on when a target is made by a command during a renderer's
  // flush.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
}

void RenderTarget::draw(Node& node) {
  Renderer renderer(Renderer::Destination::Image);
  renderer.begin({static_cast<float>(width), static_cast<float>(height)});
  node.visit(renderer, {});
  // The collected shapes reach GL in flush, so the framebuffer has to be bound by then.
  const gl::FramebufferBinding binding(framebuffer);
  renderer.flush({0, 0, width, height});
}

Image RenderTarget::read() const {
  const gl::FramebufferBinding binding(framebuffer);
  return gl::readPixels(0, 0, width, height);
}

}  // namespace engine
