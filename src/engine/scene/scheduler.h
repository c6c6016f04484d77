#pragma once

// The engine's own side of a node's actions, update and listeners. All three may come and go while they are
// being dispatched.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/action.h"

namespace engine {

struct RunningAction {
  Node* node = nullptr;  // null once the action is over or stopped
  ActionPtr action;
  double elapsed = 0;
  bool started = false;
};

struct NodeActivity {
  std::vector<std::shared_ptr<RunningAction>> actions;
  uint64_t updateTurn = 0;  // 0 when no update is scheduled

  // Lists, so that a listener stays where it is while it adds another.
  std::list<TouchListener> touchListeners;
  std::list<MultiTouchListener> multiTouchListeners;
  std::list<WheelListener> wheelListeners;
  std::list<KeyListener> keyListeners;
};

class Scheduler {
 public:
  void addAction(std::shared_ptr<RunningAction> running) { actions.push_back(std::move(running)); }
  // Returns the node's turn among all that are updated.
  uint64_t addUpdate(Node* node);
  void removeUpdate(uint64_t turn) { updates.erase(turn); }

  void advanceActions(float dt);
  void runUpdates(float dt);

  // Whether the action that is advancing has just been stopped from inside, so that its later steps must
  // not run.
  bool isInterrupted() const { return advancing && !advancing->node; }

 private:
  void advance(RunningAction& running, float dt);

  std::vector<std::shared_ptr<RunningAction>> actions;  // in the order of starting
  const RunningAction* advancing = nullptr;
  std::map<uint64_t, Node*> updates;
  uint64_t lastTurn = 0;
};

Scheduler& scheduler();

}  // namespace engine
