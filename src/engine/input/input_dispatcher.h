#pragma once

// Takes the fingers, the wheel and the keys from the window, or from a test, and hands them to the
// listeners of the running scene. Points are in design units.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/node.h"

namespace engine {

class InputDispatcher {
 public:
  using Finger = int64_t;  // whatever the device calls it

  void touchDown(Finger finger, Vec2 point);
  // Held back until deliverMoves, so that a finger reports one move a frame however fast the device is.
  void touchMove(Finger finger, Vec2 point);
  void touchUp(Finger finger, Vec2 point);
  void touchCancel(Finger finger);
  void cancelAllTouches();
  void deliverMoves();

  void wheel(float scroll, Vec2 cursor, float sideways = 0);
  void key(Key key);

  // Where the mouse pointer is, pressed or not; none on a touch screen or while the pointer is outside the
  // window. For what must not slide away from under a pointer that may be about to click it.
  void pointerAt(std::optional<Vec2> point) { pointerPoint = point; }
  std::optional<Vec2> pointer() const { return pointerPoint; }

 private:
  struct Claim {
    Ref<Node> node;
    const TouchListener* listener = nullptr;
  };
  struct Contact {
    Touch touch;
    Vec2 latest;
    std::vector<Claim> claims;
    bool alone = false;  // claimed by a listener for itself alone
  };

  // The nodes with listeners, topmost first.
  static std::vector<Ref<Node>> listeningNodes();
  static void collectListening(Node& node, std::vector<Ref<Node>>& found);
  static bool hears(const Node& node);
  // The listeners of one kind that are to hear an event, topmost first.
  template <typename Listeners>
  static std::vector<std::pair<Ref<Node>, const typename Listeners::value_type*>> audienceOf(
      Listeners NodeActivity::*kind);
  // Hands `ask` every listener of one kind that is to hear the event.
  template <typename Listeners, typename Ask>
  static void dispatch(Listeners NodeActivity::*kind, Ask ask);
  static void tellAll(std::function<void(std::span<const Touch>)> MultiTouchListener::*event,
                      std::span<const Touch> touches);

  int lowestFreeId() const;
  void finish(Finger finger, bool cancelled);

  std::map<Finger, Contact> contacts;
  std::optional<Vec2> pointerPoint;
};

}  // namespace engine
