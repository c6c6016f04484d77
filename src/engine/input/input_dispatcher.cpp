/*
 * Turns finger, wheel and key reports into calls on the listeners of the running scene. Wheel
 * turns, keys and presses walk the scene tree afresh; a press then records its claimants in the
 * contacts map, so that the finger's moves and end go straight to them. Moves are only noted until
 * deliverMoves runs, which a press and a release also trigger, so that events keep their order.
 * Handlers may change the scene or cancel touches, so nodes are held by Ref and asked again
 * whether they hear.
 */
#include "engine/input/input_dispatcher.h"

#include <algorithm>

#include "engine/scene/scheduler.h"
#include "engine/stage.h"

namespace engine {

std::vector<Ref<Node>> InputDispatcher::listeningNodes() {
  std::vector<Ref<Node>> found;
  if (Scene* scene = stage().getScene()) collectListening(*scene, found);
  return found;
}

// Children with zOrder 0 or more come before the node, the rest after it: with children at -1, 0
// and 2 the order is 2, 0, the node, -1. Both loops share one iterator and rely on sortChildren
// having put the children in ascending order.
void InputDispatcher::collectListening(Node& node, std::vector<Ref<Node>>& found) {
  node.sortChildren();
  auto child = node.children.rbegin();
  for (; child != node.children.rend() && (*child)->zOrder >= 0; ++child) collectListening(**child, found);
  if (node.activity) found.emplace_back(&node);
  for (; child != node.children.rend(); ++child) collectListening(**child, found);
}

// A pause on any ancestor silences the whole subtree, while running is read from the node alone.
bool InputDispatcher::hears(const Node& node) {
  for (const Node* above = &node; above; above = above->parent) {
    if (above->inputPaused) return false;
  }
  return node.running;
}

// Chosen beforehand: a listener that this event adds or wakes does not hear the same event.
template <typename Listeners>
std::vector<std::pair<Ref<Node>, const typename Listeners::value_type*>> InputDispatcher::audienceOf(
    Listeners NodeActivity::*kind) {
  std::vector<std::pair<Ref<Node>, const typename Listeners::value_type*>> audience;
  for (const Ref<Node>& node : listeningNodes()) {
    for (const auto& listener : (*node->activity).*kind) {
      if (hears(*node)) audience.emplace_back(node, &listener);
    }
  }
  return audience;
}

template <typename Listeners, typename Ask>
void InputDispatcher::dispatch(Listeners NodeActivity::*kind, Ask ask) {
  for (const auto& [node, listener] : audienceOf(kind)) {
    // Asked again, because a listener called earlier in this loop may have paused or removed this
    // node.
    if (hears(*node)) ask(node, *listener);
  }
}

void InputDispatcher::tellAll(std::function<void(std::span<const Touch>)> MultiTouchListener::*event,
                              std::span<const Touch> touches) {
  dispatch(&NodeActivity::multiTouchListeners, [&](Node*, const MultiTouchListener& listener) {
    if (listener.*event) (listener.*event)(touches);
  });
}

// With ids 0 and 2 in use the next finger gets 1.
int InputDispatcher::lowestFreeId() const {
  int id = 0;
  while (std::ranges::any_of(contacts, [id](const auto& entry) { return entry.second.touch.id == id; })) ++id;
  return id;
}

void InputDispatcher::touchDown(Finger finger, Vec2 point) {
  touchCancel(finger);  // its end may have been lost
  deliverMoves();

  const Touch touch{lowestFreeId(), point, point, point};
  Contact contact{.touch = touch, .latest = point, .claims = {}};
  for (const auto& [node, listener] : audienceOf(&NodeActivity::touchListeners)) {
    if (!hears(*node) || !listener->began || !listener->began(touch)) continue;
    contact.claims.push_back({node, listener});
    if ((contact.alone = listener->alone)) break;
  }
  const bool alone = contact.alone;
  // Stored before the multi-touch listeners hear of it, so that a handler of theirs can already
  // cancel this finger.
  contacts[finger] = std::move(contact);
  if (!alone) tellAll(&MultiTouchListener::began, {&touch, 1});
}

void InputDispatcher::touchMove(Finger finger, Vec2 point) {
  if (const auto found = contacts.find(finger); found != contacts.end()) found->second.latest = point;
}

void InputDispatcher::deliverMoves() {
  // Copies, because a handler may cancel touches.
  std::vector<Contact> moved;
  for (auto& [finger, contact] : contacts) {
    if (contact.latest == contact.touch.location) continue;
    // Reports at (5, 0) and (9, 0) after a location of (0, 0) make one move with a delta of (9,
    // 0).
    contact.touch.previous = std::exchange(contact.touch.location, contact.latest);
    moved.push_back(contact);
  }
  if (moved.empty()) return;

  std::vector<Touch> touches;
  for (const Contact& contact : moved) {
    if (!contact.alone) touches.push_back(contact.touch);
    for (const auto& [node, listener] : contact.claims) {
      if (listener->moved && hears(*node)) listener->moved(contact.touch);
    }
  }
  if (!touches.empty()) tellAll(&MultiTouchListener::moved, touches);
}

void InputDispatcher::touchUp(Finger finger, Vec2 point) {
  touchMove(finger, point);
  // The last stretch is delivered as a move first, so the end comes at a location that the
  // claimants could already follow.
  deliverMoves();
  finish(finger, false);
}

void InputDispatcher::touchCancel(Finger finger) { finish(finger, true); }

void InputDispatcher::cancelAllTouches() {
  while (!contacts.empty()) touchCancel(contacts.begin()->first);
}

void InputDispatcher::finish(Finger finger, bool cancelled) {
  // Taken out before any handler runs: a handler that cancels the same finger finds nothing, and
  // the loop in cancelAllTouches gets one entry shorter each time.
  const auto entry = contacts.extract(finger);
  if (entry.empty()) return;
  Touch touch = entry.mapped().touch;
  touch.previous = touch.location;

  for (const auto& [node, listener] : entry.mapped().claims) {
    const auto& handler = cancelled || !hears(*node) ? listener->cancelled : listener->ended;
    // A node that no longer runs hears neither ending.
    if (handler && node->isRunning()) handler(touch);
  }
  if (entry.mapped().alone) return;
  tellAll(cancelled ? &MultiTouchListener::cancelled : &MultiTouchListener::ended, {&touch, 1});
}

void InputDispatcher::wheel(float scroll, Vec2 cursor, float sideways) {
  const Wheel turn{.scroll = scroll, .sideways = sideways, .cursor = cursor};
  dispatch(&NodeActivity::wheelListeners, [&](Node*, const WheelListener& listener) { listener(turn); });
}

void InputDispatcher::key(Key key) {
  dispatch(&NodeActivity::keyListeners, [&](Node*, const KeyListener& listener) { listener(key); });
}

}  // namespace engine
