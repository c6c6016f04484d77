#pragma once

// The ordered list of open screens, of which the top one takes input. It only keeps the order: the scene
// graph owns the nodes, and the owner of the stack decides what enabling and closing mean.

#include <vector>

namespace engine {
class Node;
}

class LayersStackContainer {
 public:
  void PushLayer(engine::Node* layer) { layers.push_back(layer); }
  void PopLayer() { layers.pop_back(); }
  // Null when the stack is not that deep.
  engine::Node* GetLastLayer() const { return layers.empty() ? nullptr : layers.back(); }
  engine::Node* GetPrelastLayer() const { return layers.size() < 2 ? nullptr : layers[layers.size() - 2]; }

  virtual void EnableLastLayer() = 0;
  virtual void DisableLastLayer(bool hide) = 0;
  // Removes the top screen at once, and enables nothing.
  virtual void CloseLastLayer() = 0;

 protected:
  ~LayersStackContainer() = default;

  std::vector<engine::Node*> layers;  // bottom first
};
