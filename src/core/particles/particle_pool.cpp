/*
 * Hands out particle records from blocks that are made on demand, with one bit for each record in
 * use. Free finds the block and the bit from `poolIndex`, which FindRoom writes once when it makes
 * a block, so users of a record must leave that field alone.
 */
#include "core/particles/particle_pool.h"

#include <algorithm>
#include <bit>

engParticle* ParticlePool::Allocate() {
  Block* block = FindRoom();
  if (!block) return nullptr;
  const auto word = std::ranges::find_if(block->occupied, [](uint64_t bits) { return ~bits != 0; });
  // The count of low ones is the first free bit: 0111 gives 3.
  const int bit = std::countr_one(*word);
  *word |= uint64_t{1} << bit;
  ++block->used;
  ++used;
  return &block->records[(word - block->occupied.begin()) * kWordBits + bit];
}

void ParticlePool::Free(engParticle* particle) {
  if (!particle) return;
  Block& block = *blocks[particle->poolIndex / kBlockSize];
  // Index 700 is place 188 of block 1, which is bit 60 of word 2.
  const int place = particle->poolIndex % kBlockSize;
  uint64_t& word = block.occupied[place / kWordBits];
  const uint64_t bit = uint64_t{1} << (place % kWordBits);
  if (!(word & bit)) return;
  word &= ~bit;
  --block.used;
  --used;
}

void ParticlePool::DropEmptyBlocks() {
  for (auto& block : blocks) {
    if (block && block->used == 0) block.reset();
  }
}

int ParticlePool::AllocCount() const {
  return kBlockSize * static_cast<int>(kBlocks - std::count(blocks.begin(), blocks.end(), nullptr));
}

ParticlePool::Block* ParticlePool::FindRoom() {
  for (const auto& block : blocks) {
    if (block && block->used < kBlockSize) return block.get();
  }
  const auto slot = std::find(blocks.begin(), blocks.end(), nullptr);
  if (slot == blocks.end()) return nullptr;
  *slot = std::make_unique<Block>();
  auto index = static_cast<uint16_t>((slot - blocks.begin()) * kBlockSize);
  for (engParticle& record : (*slot)->records) record.poolIndex = index++;
  return slot->get();
}
