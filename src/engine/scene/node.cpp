/*
 * Maintains the tree, its drawing order and each node's link to the scheduler. A parent holds one
 * reference per child, taken in addChild and handed to autorelease in detach. Changes of z only
 * mark the parent's list as unsorted, and the next visit sorts it. Running actions are records
 * shared with the scheduler, and clearing a record's node pointer is how a stop reaches it.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <numbers>
#include <tuple>

#include "engine/scene/scheduler.h"
#include "engine/stage.h"

namespace engine {
namespace {

// Breaks ties between children of equal z, because std::ranges::sort does not keep their order by
// itself.
uint64_t arrivals = 0;

}  // namespace

Node::Node() = default;

Node::~Node() {
  stopAllActions();
  unscheduleUpdate();
  for (Node* child : children) {
    // A child that others still hold outlives this node and must not point back to it.
    child->parent = nullptr;
    child->release();
  }
}

void Node::addChild(Node* child) {
  if (child) addChild(child, child->zOrder);
}

void Node::addChild(Node* child, int z) {
  if (!child) return;
  // Must precede the new link: it clears `parent` and gives up the old parent's reference, but
  // only through autorelease, so the child is still there to retain.
  child->detach();
  child->retain();
  child->parent = this;
  child->zOrder = z;
  child->arrival = ++arrivals;
  // Appending to a list that ends in z 2 keeps it sorted for a z of 2 or more; a z of 1 does not.
  if (!children.empty() && children.back()->zOrder > z) childrenSorted = false;
  children.push_back(child);
  child->setRunning(running);
}

void Node::removeFromParent() {
  if (!parent) return;
  // Has to cover the subtree here, since detach itself leaves actions alone.
  stopActionsBelow();
  detach();
}

void Node::detach() {
  if (!parent) return;
  // From the back, where removeAllChildren finds each child at once.
  std::vector<Node*>& siblings = std::exchange(parent, nullptr)->children;
  // The base of a reverse iterator is one past the element it refers to, hence the step back.
  siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
  autorelease();
  // Comes after the unlinking, so onExit already finds no parent.
  setRunning(false);
}

void Node::removeAllChildren() {
  while (!children.empty()) children.back()->removeFromParent();
}

Node* Node::getChildByTag(int wanted) const {
  // Looks at direct children only and returns the first match in their current order. Untagged
  // nodes all carry -1.
  const auto found = std::ranges::find(children, wanted, &Node::tag);
  return found == children.end() ? nullptr : *found;
}

void Node::setZOrder(int z) {
  if (std::exchange(zOrder, z) != z && parent) parent->childrenSorted = false;
}

void Node::setRunning(bool value) {
  if (running == value) return;
  running = value;
  // A copy, because onEnter and onExit may add and remove children.
  for (Node* child : std::vector(children)) {
    // Skips a child that an earlier callback has moved or removed. Children are told before the
    // node's own onEnter or onExit runs.
    if (child->parent == this) child->setRunning(running);
  }
  value ? onEnter() : onExit();
}

void Node::sortChildren() {
  if (std::exchange(childrenSorted, true)) return;
  std::ranges::sort(children, {}, [](const Node* child) { return std::pair(child->zOrder, child->arrival); });
}

Transform Node::getTransform() const {
  Transform transform{scale.x, 0, 0, scale.y, position.x, position.y};
  if (rotation != 0) {
    const float radians = rotation * std::numbers::pi_v<float> / 180;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    transform = {cos * scale.x, -sin * scale.x, sin * scale.y, cos * scale.y, position.x, position.y};
  }
  // Shifts the box so that its anchor lands on the position. A 100 by 50 box at (200, 100),
  // anchored at its middle and scaled by 2, gets its origin at (100, 50).
  const Vec2 origin = transform.apply({-anchor.x * contentSize.width, -anchor.y * contentSize.height});
  transform.tx = origin.x;
  transform.ty = origin.y;
  return transform;
}

// Nothing is cached: each call walks up to the root.
Transform Node::getWorldTransform() const {
  return parent ? parent->getWorldTransform() * getTransform() : getTransform();
}

NodeActivity& Node::getActivity() {
  if (!activity) activity = std::make_unique<NodeActivity>();
  return *activity;
}

void Node::runAction(ActionPtr action) {
  auto started = std::make_shared<RunningAction>();
  started->node = this;
  started->action = std::move(action);
  getActivity().actions.push_back(started);
  scheduler().addAction(std::move(started));
}

void Node::runAfter(float seconds, std::function<void()> function) {
  runAction(act::sequence(act::delay(seconds), act::call(std::move(function))));
}

void Node::stopAllActions() {
  if (!activity) return;
  // Also marks the action that is advancing right now as interrupted. The scheduler still holds
  // the records and drops them after its round.
  for (const auto& action : activity->actions) action->node = nullptr;
  activity->actions.clear();
}

void Node::stopActionsBelow() {
  stopAllActions();
  for (Node* child : children) child->stopActionsBelow();
}

bool Node::hasActions() const { return activity && !activity->actions.empty(); }

void Node::scheduleUpdate() {
  // A second request keeps the turn the node already has.
  if (getActivity().updateTurn == 0) activity->updateTurn = scheduler().addUpdate(this);
}

void Node::unscheduleUpdate() {
  // Turns count from 1, so erasing 0 when nothing is scheduled has no effect.
  if (activity) scheduler().removeUpdate(std::exchange(activity->updateTurn, 0));
}

void Node::addTouchListener(TouchListener listener) {
  getActivity().touchListeners.push_back(std::move(listener));
}

void Node::addMultiTouchListener(MultiTouchListener listener) {
  getActivity().multiTouchListeners.push_back(std::move(listener));
}

void Node::addWheelListener(WheelListener listener) {
  getActivity().wheelListeners.push_back(std::move(listener));
}

void Node::addKeyListener(KeyListener listener) { getActivity().keyListeners.push_back(std::move(listener)); }

void Node::visit(Renderer& renderer, const Transform& parentTransform) {
  if (!visible) return;
  // Both loops below rely on this order: they share one index, and the first stops at the first z
  // that is not negative.
  sortChildren();
  const Transform transform = parentTransform * getTransform();
  size_t next = 0;
  while (next < children.size() && children[next]->zOrder < 0) children[next++]->visit(renderer, transform);
  draw(renderer, transform);
  while (next < children.size()) children[next++]->visit(renderer, transform);
}

Size windowSize() { return stage().getDesignSize(); }

// The size is read once, at construction.
Layer::Layer() { setContentSize(windowSize()); }

}  // namespace engine
