#pragma once

// The tag on the thumbnail of an unfinished puzzle: how much of it is placed, and of how many pieces.
// It hangs from its position, which belongs on the picture's top edge, about 50 units from the left.

#include "engine/scene/node.h"

class MOXLayout;

class ProgressLabel : public engine::Node {
 public:
  bool init() override;

  // `progress` runs from 0 to 1. The label shows only while it is above 0.
  void SetProgress(float progress, int pieces);

 private:
  MOXLayout* layout = nullptr;
};
