#pragma once

// The first thing on screen. It starts the first calls to the servers and, without waiting for them, hands
// over to the main menu.

#include "engine/scene/node.h"
#include "frontend/scene/layers_stack_child.h"

class SplashLayer : public engine::Layer, public LayersStackChild {
 public:
  bool init() override;
  void Init();

 private:
  void ShowMenu();
};
