// An effect's pictures: the textures of its layers, their frames, and a quad for every particle.

#include "core/base/numbers.h"
#include "core/particles/emitter/eng_particle_system.h"
#include "core/particles/eng_particle_emitter_ref.h"
#include "core/particles/eng_particle_manager.h"
#include "engine/files/files.h"
#include "engine/render/image.h"

using PSInfo = engParticleEmitterRef::PSInfo;

namespace {

constexpr int kMostFrames = 4096;

// The text is "width height count". The limits keep a damaged file from exhausting memory.
void ReadFrameLayout(const BaseString<char>& text, PSInfo& layer) {
  // Empty text clears the layout, but text with fewer than three parts leaves the former one in
  // place.
  if (text.empty()) layer.frameWidth = layer.frameHeight = layer.frameCount = 0;
  StringArray parts;
  if (text.Split(' ', parts) < 3) return;
  const auto number = [&](int i, int most) {
    return std::clamp(Platform::string_atoi(parts[i].c_str()), -most, most);
  };
  layer.frameWidth = number(0, engine::kLongestImageSide);
  layer.frameHeight = number(1, engine::kLongestImageSide);
  layer.frameCount = number(2, kMostFrames);
}

vec2<float> ToFloats(vec2<int> v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

// A part of the layer's picture at its own size, with the reference point on the origin.
engQuad UnplacedQuad(const PSInfo& layer, IParticleAPI::Handle image, vec2<float> size,
                     vec2<float> textureMin, vec2<float> textureMax) {
  const vec2<float> anchor = ToFloats(layer.system->referencePoint);
  // The reference point counts y downwards and the quad upwards, hence the opposite signs. A 64 by
  // 32 part with reference point (10, 4) starts at (-42, -12). Later rotation and scaling then act
  // about that point.
  return engQuad({-anchor.x - size.x * 0.5f, anchor.y - size.y * 0.5f, size.x, size.y}, image, textureMin,
                 textureMax);
}

engQuad FrameQuad(const PSInfo& layer, IParticleAPI::Handle image, const rect2<int>& frame) {
  const vec2<float> whole = ToFloats(layer.texture->GetSize());
  const vec2<float> size = ToFloats({frame.width, frame.height});
  // Texture coordinates are fractions of the whole picture: a 64 by 64 frame at x = 64 in a 256 by
  // 128 picture spans (0.25, 0) to (0.5, 0.5).
  const vec2<float> corner{frame.x / whole.x, frame.y / whole.y};
  return UnplacedQuad(layer, image, size, corner, corner + vec2<float>(size.x / whole.x, size.y / whole.y));
}

}  // namespace

bool engParticleEmitterRef::Precache() {
  if (!valid) return false;
  if (cached) return true;
  cached = true;
  // A layer whose texture fails to load does not make this return false; it is merely left without
  // frames.
  for (int i = 0; i < std::ssize(layers); ++i) UpdatePSTextureFrames(i);
  return true;
}

void engParticleEmitterRef::Uncache() {
  if (!cached) return;
  // Particles hold image handles in their quads, so the effect is stopped before the textures go.
  Stop();
  cached = false;
  for (PSInfo& layer : layers) layer.texture->Uncache();
}

void engParticleEmitterRef::UpdatePSImages() {
  for (int i = 0; i < std::ssize(layers); ++i) UpdatePSTexture(i);
}

void engParticleEmitterRef::UpdatePSTexture(int index) {
  PSInfo& layer = layers[index];
  const BaseString<char> path = manager->GetSearchPath() + layer.system->texture;
  layer.texture = std::make_unique<engTexture>(manager->API());
  layer.texture->SetPath(path);
  layer.maxParticleCount = 0;
  ReadFrameLayout(engine::files::read(path + ".txt"), layer);
  // Until Precache is called, only the path and the frame layout are set, and the picture is not
  // loaded.
  if (!cached) return;
  UpdatePSTextureFrames(index);
  const IParticleAPI::Handle image = layer.texture->GetHandle();
  // Living particles still carry the handle of the replaced texture. Their texture coordinates
  // follow at the next UpdateQuads.
  for (engParticle* particle : layer.particles) particle->quad.image = image;
}

void engParticleEmitterRef::UpdatePSTextureFrames(int index) {
  PSInfo& layer = layers[index];
  layer.frames.clear();
  if (!layer.texture->Precache()) return;
  rect2<int> frame(0, 0, layer.frameWidth, layer.frameHeight);
  for (int i = 0; i < layer.frameCount; ++i) {
    layer.frames.push_back(frame);
    frame.x += frame.width;
    // Frames run left to right, then down. In a picture 256 wide, frames of 100 start at 0 and
    // 100; a third would end at 300, so it begins the next row.
    if (frame.x + frame.width > layer.texture->GetSize().x) {
      frame.x = 0;
      frame.y += frame.height;
    }
  }
}

void engParticleEmitterRef::UpdateQuads() const {
  for (const PSInfo& layer : layers) {
    const IParticleAPI::Handle image = layer.texture->GetHandle();
    const engQuad whole = UnplacedQuad(layer, image, ToFloats(layer.texture->GetSize()), {0, 0}, {1, 1});
    const vec2<float> drawOffset = ToFloats(layer.system->drawOffset);
    for (engParticle* particle : layer.particles) {
      // The effect's alpha goes into a separate field and leaves the particle's own colour intact,
      // so repeated calls do not fade it further.
      particle->drawAlpha = std::clamp(TruncateToInt(alpha * particle->color.a), 0, 255);
      // A frame number beyond the list shows the whole picture, which also serves layers that have
      // no frames.
      const bool framed = particle->frame < std::ssize(layer.frames);
      particle->quad = framed ? FrameQuad(layer, image, layer.frames[particle->frame]) : whole;
      // The quad is rebuilt above before each transform, so placements do not add up. The angle
      // equals the rotation less a full turn: 90 becomes -270, which is the same direction.
      particle->quad *= matrix3::Transform(particle->position + drawOffset, -(360 - particle->rotation),
                                           {particle->size.x * scale.x, particle->size.y * scale.y});
    }
  }
}

void engParticleEmitterRef::Draw() const {
  if (!cached) return;
  for (int i = 0; i < std::ssize(layers); ++i) DrawPS(i);
}

void engParticleEmitterRef::DrawPS(int index) const {
  const PSInfo& layer = layers[index];
  IParticleAPI* api = manager->API();
  if (layer.system->intense) api->SetAdditiveMode(true);
  for (const engParticle* particle : layer.particles) {
    api->SetColor({particle->color.r, particle->color.g, particle->color.b, particle->drawAlpha});
    api->DrawQuad(particle->quad);
  }
  // Switched off even for a layer that never set it, so additive drawing cannot carry over to
  // whatever is drawn next.
  api->SetAdditiveMode(false);
}
