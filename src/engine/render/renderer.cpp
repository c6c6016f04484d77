/*
 * Turns shapes into one long list of canvas-space triangles, cut into batches that each need a
 * single GL state. Between begin and flush, append drops what the clip hides, places the texture,
 * and lets batchFor extend the last batch or open another. Only the last batch ever grows, so the
 * order of drawing is kept and each batch is one unbroken run of vertices. Flush then walks the
 * batches, setting clip, shader, texture and blending for each.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <array>

#include "engine/render/atlas.h"
#include "engine/render/gl.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

GLuint glNameOf(const std::shared_ptr<TextureSlot>& slot) { return slot ? slot->glName() : 0; }

// False also for corners that are not numbers.
bool reaches(std::span<const Vertex> corners, const Rect& area) {
  // Compares bounds only: a slanted shape near a corner of the area may pass without touching it,
  // but one that overlaps is not dropped. Merely touching an edge does not count.
  bool left = false, right = false, bottom = false, top = false;
  for (const Vertex& corner : corners) {
    left |= corner.position.x > area.x;
    right |= corner.position.x < area.maxX();
    bottom |= corner.position.y > area.y;
    top |= corner.position.y < area.maxY();
  }
  return left && right && bottom && top;
}

}  // namespace

void Renderer::begin(Size size) {
  canvas = size;
  vertices.clear();
  batches.clear();
  clips.assign(1, {{}, canvas});
}

void Renderer::drawQuad(const Quad& quad, const Material& material, const Transform& transform) {
  std::array corners{quad.bottomLeft, quad.bottomRight, quad.topRight, quad.topLeft};
  for (Vertex& corner : corners) corner.position = transform.apply(corner.position);
  append(corners, material);
}

void Renderer::drawTriangles(std::span<const Vertex> corners, const Material& material,
                             const Transform& transform) {
  // One or two corners left over at the end are ignored: 7 corners make 2 triangles.
  for (size_t i = 0; i + 2 < corners.size(); i += 3) {
    std::array triangle{corners[i], corners[i + 1], corners[i + 2]};
    for (Vertex& corner : triangle) corner.position = transform.apply(corner.position);
    append(triangle, material);
  }
}

// A convex polygon, in units of the canvas.
void Renderer::append(std::span<Vertex> corners, const Material& material) {
  if (!reaches(corners, clips.back())) return;

  // What is first drawn into an image is a working picture that would only churn the atlas.
  static const std::shared_ptr<TextureSlot> kNoSlot;
  Texture* texture = material.texture;
  // A custom shader is promised coordinates from 0 to 1 across its texture, which would not hold
  // on a shared page.
  const bool alone = texture && (material.shader || (destination == Destination::Image && !texture->slot));
  const std::shared_ptr<TextureSlot>& slot = texture ? texture->place(alone) : kNoSlot;

  // Has to come before the vertices are added, because a new batch starts at the present end of
  // the list.
  Batch& batch = batchFor(slot, material);
  batch.opaque &= !texture || texture->opaque;
  for (Vertex& corner : corners) {
    if (slot) corner.texCoord = slot->toPage(corner.texCoord);
    batch.opaque &= corner.color.a == 255;
  }
  // A fan around the first corner: 4 corners give triangles 0 1 2 and 0 2 3, so 6 vertices.
  for (size_t i = 2; i < corners.size(); ++i) {
    vertices.push_back(corners[0]);
    vertices.push_back(corners[i - 1]);
    vertices.push_back(corners[i]);
  }
  batch.count = vertices.size() - batch.first;
}

Renderer::Batch& Renderer::batchFor(const std::shared_ptr<TextureSlot>& slot, const Material& material) {
  if (!batches.empty()) {
    Batch& last = batches.back();
    // GL names are compared rather than slots, so that different textures on one page still share
    // a draw call. A command is never extended, which keeps later shapes behind it.
    if (!last.command && glNameOf(last.slot) == glNameOf(slot) && last.shader == material.shader &&
        last.blend == material.blend && last.clip == clips.back()) {
      return last;
    }
  }
  const bool opaque = material.blend == Blend::Normal && !material.shader;
  batches.push_back({slot, material.shader, material.blend, opaque, clips.back(), vertices.size()});
  return batches.back();
}

void Renderer::addCommand(std::function<void(const Transform&)> command, const Transform& transform) {
  Batch& batch = batches.emplace_back();
  batch.clip = clips.back();
  batch.command = [command = std::move(command), transform] { command(transform); };
}

void Renderer::pushClip(const Rect& rect) { clips.push_back(clips.back().intersection(rect)); }

// Each pop needs its own push: the canvas rectangle from begin must stay at the bottom, since
// append and batchFor read the last clip.
void Renderer::popClip() { clips.pop_back(); }

DrawStats Renderer::flush(const Viewport& viewport) {
  DrawStats stats;
  glEnable(GL_SCISSOR_TEST);
  for (const Batch& batch : batches) {
    applyClip(batch.clip, viewport);
    if (batch.command) {
      // The command must not add to this same renderer, as that could move the batches under the
      // loop.
      batch.command();
      glEnable(GL_SCISSOR_TEST);  // it may have drawn into a render target
      continue;
    }
    submit(batch);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(batch.count / 3);
  }
  glDisable(GL_SCISSOR_TEST);
  batches.clear();
  return stats;
}

void Renderer::applyClip(const Rect& clip, const Viewport& viewport) const {
  const auto pixel = [](float units, float ofUnits, int ofPixels) {
    return static_cast<int>(std::lround(units / ofUnits * static_cast<float>(ofPixels)));
  };
  // Edges are rounded, not widths, so that neighbouring clips meet exactly. With 100 units on 150
  // pixels, clips 0 to 25 and 25 to 50 become pixels 0 to 38 and 38 to 75; widths rounded by
  // themselves would give 38 twice and overlap.
  const int left = pixel(clip.x, canvas.width, viewport.width);
  const int bottom = pixel(clip.y, canvas.height, viewport.height);
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glScissor(viewport.x + left, viewport.y + bottom, pixel(clip.maxX(), canvas.width, viewport.width) - left,
            pixel(clip.maxY(), canvas.height, viewport.height) - bottom);
}

void Renderer::submit(const Batch& batch) const {
  const Shader& standard = batch.slot ? Shader::textured() : Shader::plain();
  (batch.shader ? *batch.shader : standard).use(canvas);
  glBindTexture(GL_TEXTURE_2D, glNameOf(batch.slot));
  // At full alpha the normal blend would replace the destination anyway, so blending can be off.
  // One translucent corner or texture turns it on for the whole batch.
  if (batch.opaque) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, batch.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  }

  // The attributes point straight into `vertices`, offset to this batch, which is why the draw
  // starts at 0. The list must stay unchanged until glDrawArrays has read it.
  const Vertex& first = vertices[batch.first];
  for (const GLuint attribute : {gl::kPosition, gl::kTexCoord, gl::kColor})
    glEnableVertexAttribArray(attribute);
  glVertexAttribPointer(gl::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.position);
  glVertexAttribPointer(gl::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.texCoord);
  glVertexAttribPointer(gl::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first.color);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.count));
}

}  // namespace engine
