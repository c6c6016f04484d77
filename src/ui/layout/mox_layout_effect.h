#pragma once

// A layout's particle effect. It starts with the layout; screens reach its instance to stop or resize it.

#include "core/particles/eng_particles_node.h"
#include "ui/layout/mox_layout_item.h"

class MOXLayoutEffect : public EngParticlesNode {
 public:
  MOXLayoutItem item;
};
