#pragma once

// The scene graph. A node has a place in its parent, may draw, run actions, be updated every frame and
// listen to input. y points up, rotation is clockwise in degrees, and a child's origin is the lower left
// corner of its parent's content box.
//
// A parent lets go of a removed child only at the end of the frame, so any callback may remove the node
// it belongs to, or an ancestor, and carry on.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/input/input.h"
#include "engine/scene/action.h"

namespace engine {

class Renderer;
struct NodeActivity;

class Node : public Object {
 public:
  Node();

  // The second half of construction, run by create(); false discards the node.
  virtual bool init() { return true; }

  // The tree. Children of negative z draw before their parent; equal z draws in the order of adding.
  // Adding a node that has a parent moves it over and leaves its actions running; adding null does nothing.
  void addChild(Node* child);  // keeps the child's z
  void addChild(Node* child, int z);
  // Stops the actions of the node and of all below it. Does nothing without a parent.
  void removeFromParent();
  // Leaves the parent with the actions kept; they go on when the node is in the scene again.
  void detach();
  void removeAllChildren();
  Node* getParent() const { return parent; }
  // Walk a copy if the loop adds or removes children.
  const std::vector<Node*>& getChildren() const { return children; }
  Node* getChildByTag(int wanted) const;
  bool isRunning() const { return running; }  // in the running scene

  int getTag() const { return tag; }
  void setTag(int value) { tag = value; }
  int getZOrder() const { return zOrder; }
  void setZOrder(int z);

  Vec2 getPosition() const { return position; }
  float getPositionX() const { return position.x; }
  float getPositionY() const { return position.y; }
  void setPosition(Vec2 value) { position = value; }
  void setPosition(float x, float y) { position = {x, y}; }
  void setPositionX(float x) { position.x = x; }
  void setPositionY(float y) { position.y = y; }

  // The point of the content box that sits at the position, in fractions of the box.
  Vec2 getAnchor() const { return anchor; }
  void setAnchor(Vec2 value) { anchor = value; }
  Size getContentSize() const { return contentSize; }
  void setContentSize(Size value) { contentSize = value; }

  float getScale() const { return scale.x; }
  float getScaleX() const { return scale.x; }
  float getScaleY() const { return scale.y; }
  void setScale(float value) { scale = {value, value}; }
  void setScale(float x, float y) { scale = {x, y}; }
  void setScaleX(float x) { scale.x = x; }
  void setScaleY(float y) { scale.y = y; }
  float getRotation() const { return rotation; }
  void setRotation(float degrees) { rotation = degrees; }

  bool isVisible() const { return visible; }
  void setVisible(bool value) { visible = value; }
  // Neither opacity nor colour passes to the children.
  virtual uint8_t getOpacity() const { return opacity; }
  virtual void setOpacity(uint8_t value) { opacity = value; }
  virtual Color3 getColor() const { return color; }
  virtual void setColor(Color3 value) { color = value; }

  // The world is the scene's space, in design units.
  Transform getTransform() const;  // into the parent's space
  Transform getWorldTransform() const;
  Vec2 toWorld(Vec2 local) const { return getWorldTransform().apply(local); }
  Vec2 toLocal(Vec2 world) const { return getWorldTransform().inverse().apply(world); }
  // Whether a world point lies strictly inside the content box.
  bool contains(Vec2 world) const { return Rect({}, contentSize).contains(toLocal(world)); }
  Rect getBoundingBox() const { return getTransform().boundsOf({{}, contentSize}); }  // in the parent's space
  Rect getWorldBox() const { return getWorldTransform().boundsOf({{}, contentSize}); }

  // Actions advance only while the node is in the running scene. One that is started during a frame's
  // actions or updates first advances in the next frame.
  void runAction(ActionPtr action);
  // A delay followed by a call.
  void runAfter(float seconds, std::function<void()> function);
  void stopAllActions();
  bool hasActions() const;

  // Asks for update() in every frame that the node spends in the running scene. Nodes are updated in the
  // order in which they asked.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float /*dt*/) {}

  // Listeners last as long as the node.
  void addTouchListener(TouchListener listener);
  void addMultiTouchListener(MultiTouchListener listener);
  void addWheelListener(WheelListener listener);
  void addKeyListener(KeyListener listener);
  // Silences the listeners of this node and of all below it.
  void setInputPaused(bool paused) { inputPaused = paused; }

  // Draws the node with its children, if it is visible.
  virtual void visit(Renderer& renderer, const Transform& parentTransform);
  // Draws the node itself; `transform` takes its own space to the renderer's.
  virtual void draw(Renderer& /*renderer*/, const Transform& /*transform*/) {}

 protected:
  ~Node() override;

  // The node has joined or left the running scene.
  virtual void onEnter() {}
  virtual void onExit() {}

 private:
  friend class InputDispatcher;
  friend class Scheduler;
  friend class Stage;

  void setRunning(bool value);
  void stopActionsBelow();
  void sortChildren();
  NodeActivity& getActivity();

  Node* parent = nullptr;
  std::vector<Node*> children;             // each holds a reference
  std::unique_ptr<NodeActivity> activity;  // null for the many nodes that only draw
  uint64_t arrival = 0;                    // when it was added, among all nodes
  Vec2 position;
  Vec2 anchor;
  Vec2 scale{1, 1};
  Size contentSize;
  float rotation = 0;
  int zOrder = 0;
  int tag = -1;
  Color3 color;
  uint8_t opacity = 255;
  bool visible = true;
  bool running = false;
  bool inputPaused = false;
  bool childrenSorted = true;
};

// Constructs a node and runs its init(); null when that fails. The node goes at the end of the frame
// unless something has taken it by then.
template <typename T, typename... Args>
T* create(Args&&... args) {
  T* node = new T(std::forward<Args>(args)...);
  node->autorelease();
  return static_cast<Node*>(node)->init() ? node : nullptr;
}

// The window as screens see it: the design resolution.
Size windowSize();

// A node of the window's size.
class Layer : public Node {
 public:
  Layer();
};

// The root of all that is on screen.
class Scene : public Layer {};

}  // namespace engine
