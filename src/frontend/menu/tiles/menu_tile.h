#pragma once

// What pack covers and pictures have in common. A tile takes its place in a strip as an empty box, and
// loads its picture only when the player is about to see it.

#include "engine/scene/node.h"

class LoadingSprite;

// Delays of rows and tiles, in seconds: neighbours appear one step after another.
inline constexpr float kBuildStep = 0.1f;
inline constexpr float kBuildWhenInView = -1;

class MenuTile : public engine::Node {
 public:
  // Builds the tile, once.
  void RealInit();
  bool IsBuilt() const { return built; }
  // At once for 0, and not by itself for kBuildWhenInView. A tile that is hidden when its time comes
  // waits until it is in view.
  void BuildAfter(float delay);

  // Whether the tile shows, or nearly, in a strip of this width once it has moved by `shift`.
  virtual bool IsInView(float stripWidth, float shift) const;

 protected:
  virtual void Build() = 0;
  // How far beyond the strip's right edge the tile counts as in view.
  virtual float GetLead() const;

  void AddCentered(engine::Node* child, int z = 0);
  void ShowSpinner();
  void RemoveSpinner();
  // Brings in the node that stands for the tile's picture.
  static void Fade(engine::Node* picture, bool instant = false);

 private:
  LoadingSprite* spinner = nullptr;
  bool built = false;
};
