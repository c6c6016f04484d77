#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/scene/node.h"

namespace engine {

Scheduler& scheduler() { return immortal<Scheduler>(); }

uint64_t Scheduler::addUpdate(Node* node) {
  updates[++lastTurn] = node;
  return lastTurn;
}

void Scheduler::advanceActions(float dt) {
  // What is started meanwhile lands beyond `due` and waits for the next frame.
  const size_t due = actions.size();
  for (size_t i = 0; i < due; ++i) {
    RunningAction& running = *actions[i];
    if (running.node && running.node->isRunning()) advance(running, dt);
  }

  // An action may hold the last reference to a node, whose destructor may touch this list.
  std::vector<std::shared_ptr<RunningAction>> over;
  for (auto& running : actions) {
    if (!running->node) over.push_back(std::move(running));
  }
  std::erase(actions, nullptr);
}

void Scheduler::advance(RunningAction& running, float dt) {
  Node& node = *running.node;
  Action& action = *running.action;
  advancing = &running;
  if (!std::exchange(running.started, true)) action.start(node);
  running.elapsed += dt;
  const float elapsed = std::min(static_cast<float>(running.elapsed), action.duration);
  action.advance(node, elapsed);
  advancing = nullptr;

  if (elapsed < action.duration) return;
  running.node = nullptr;
  std::erase_if(node.activity->actions, [&](const auto& other) { return other.get() == &running; });
}

void Scheduler::runUpdates(float dt) {
  const uint64_t lastDue = lastTurn;
  for (auto next = updates.begin(); next != updates.end() && next->first <= lastDue;) {
    const auto [turn, node] = *next;
    if (node->isRunning()) node->update(dt);
    next = updates.upper_bound(turn);
  }
}

}  // namespace engine
