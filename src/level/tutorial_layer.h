#pragma once

// The hint that a new player gets once at each first step: a few words on a drifting cloud, and a finger
// that shows where to touch. It lies over one screen, takes no touches, and goes when that screen goes.

#include <array>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "frontend/scene/layers_stack_child.h"

class TutorialLayer : public engine::Node, public LaidOver {
 public:
  // The kinds of hint. Each has the profile's tutorial flag of its number.
  enum Kind { kPickPack = 1, kPickPicture, kPickPieces, kDragPiece, kTurnPiece };

  // The screen that the hint is about must be in its slot of the main scene.
  void Init(int hintKind);
  void update(float dt) override;

  int GetKind() const { return kind; }
  // The screen that the hint lies over.
  engine::Node* GetScreen() const { return screen; }
  // Hidden when there is nothing to point at.
  const engine::Node* GetFinger() const { return finger; }
  // In the world, for what else is laid over the screen: the cloud as it drifts, and the way of a hand that
  // leads a piece home or turns one. Nothing while the hint steps aside.
  std::vector<engine::Rect> Shown() const override;

 private:
  enum class Finger { Blinking = 1, Sliding, Rocking };

  void MakeCloud();
  // In the world: what the hint is about, which the cloud covers only where nothing else leaves it room: the
  // targets, and where the piece that the hand leads home goes, and the hand's way there.
  std::vector<engine::Rect> Subject() const;
  void PlaceCloud();
  void SweepCloud();
  void MakeFinger(Finger fingerKind);
  void CollectTargets();
  void PlaceFinger();
  void TurnTowardsTarget();
  void FingerFadedOut();
  // The drag hand's way from its piece towards the piece's home, in the world, and its turns at the ends,
  // between which it turns on the stretch from `turnFrom` to `turnTo`, as shares of the way.
  struct HandWay {
    engine::Vec2 from;
    engine::Vec2 to;
    float start = 0;
    float arrival = 0;
    float turnFrom = 0;
    float turnTo = 1;

    engine::Vec2 PointAt(float share) const;
    float TurnAt(float share) const;
  };
  HandWay WayHome(engine::Vec2 from) const;
  // All the way home, turning on the way; none when every such way takes the hand out of the window.
  std::optional<HandWay> TurningWay(engine::Vec2 from, engine::Vec2 home) const;
  // Towards the home in one turn, as far as the hand goes whole.
  HandWay FarthestWay(engine::Vec2 from, engine::Vec2 home) const;
  // Whether the drag hand lies whole in the window all along the way.
  bool IsWhole(const HandWay& handWay) const;
  // In the world: what the drag hand covers on its way.
  std::vector<engine::Rect> AlongTheWay(const HandWay& handWay) const;
  void MoveFinger();
  void SlideFinger();
  void RotateFinger();
  void FitTurningHand();
  void HideFinger();

  int kind = 0;
  engine::Node* cloud = nullptr;
  engine::Rect cloudSweep;  // in the world: what the cloud covers as it drifts
  engine::Node* finger = nullptr;
  std::vector<engine::Vec2> fingerOutline;  // of what its picture shows, in its own space
  // The turning hand: its turn apart from the rocking, which the rocker runs, and two points of its piece
  // in the window, where they were when the hand was last fitted to it.
  float handTurn = 0;
  engine::Node* rocker = nullptr;
  std::array<engine::Vec2, 2> fittedAt{};
  // The drag hand: where this slide began, how far it has come (the slider's x, 0 to 1), and its way,
  // renewed when the board moves the home under it.
  engine::Vec2 slideFrom;
  engine::Node* slider = nullptr;
  HandWay way;
  engine::Vec2 wayHome;
  // References, because a screen may drop its nodes under the overlay. The targets go first, as they may
  // need their screen to the last.
  engine::Ref<engine::Node> screen;
  std::vector<engine::Ref<engine::Node>> targets;
  size_t currentTarget = 0;
};
