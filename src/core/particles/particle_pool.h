#pragma once

// A particle, and the pool that all effects take theirs from. The pool grows by blocks up to a fixed size,
// so that nothing is allocated or freed for a particle during play.

#include <array>
#include <cstdint>
#include <memory>

#include "core/base/eng_quad.h"

struct engParticle {
  int life = 0;  // steps left
  float lifeFraction = 0;
  float lifeStep = 0;

  vec2<float> position;
  vec2<float> velocity;  // its y points down
  float direction = 0;   // of the last movement, in degrees
  float fall = 0;        // distance a step, growing with the weight
  float rotation = 0;    // degrees
  vec2<float> size;      // a factor on the size of the texture frame
  TBaseColor<int> color;

  // Drawn at emission; the layer's over-life curves scale them.
  vec2<float> baseSize;
  float weight = 0;
  float spin = 0;
  float motionRandomness = 0;

  int frame = 0;
  int frameTimer = 0;  // steps since the frame changed

  engQuad quad;
  int drawAlpha = 0;  // the colour's alpha times the effect's
  uint16_t poolIndex = 0;
};

class ParticlePool {
 public:
  static constexpr int kBlockSize = 512;
  static constexpr int kBlocks = 20;
  static constexpr int kCapacity = kBlockSize * kBlocks;

  // The first free record, as its last user left it; null when the pool is full.
  engParticle* Allocate();
  // Null and a record that is already free are ignored.
  void Free(engParticle* particle);
  void DropEmptyBlocks();

  int AllocCount() const;
  int UsedCount() const { return used; }

 private:
  static constexpr int kWordBits = 64;

  struct Block {
    int used = 0;
    std::array<uint64_t, kBlockSize / kWordBits> occupied{};
    std::array<engParticle, kBlockSize> records;
  };

  Block* FindRoom();

  std::array<std::unique_ptr<Block>, kBlocks> blocks;
  int used = 0;
};
