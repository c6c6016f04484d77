/*
 * Builds every action from four kinds: a tween that applies an eased fraction, a timed one-off, a
 * timeline of parts and an endless repeat. The functions of `act` wrap lambdas or lists of parts
 * in these. A timeline starts a part only when its time comes and then advances it with time
 * counted from that moment, so a later step reads the node as the earlier ones left it. Before
 * going on to another part or round, the containers ask the scheduler whether the action was
 * stopped from inside.
 */
#include "engine/scene/action.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/scene/scheduler.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

// Whatever changes a node by a fraction of the way. `begin` looks at the node as the action starts and
// returns the function that applies a fraction.
class Tween : public Action {
 public:
  using Apply = std::function<void(float fraction)>;
  using Begin = std::function<Apply(Node&)>;

  Tween(float seconds, Ease ease, Begin begin)
      : Action(std::max(0.0f, seconds)), ease(ease), begin(std::move(begin)) {}

  // Runs `begin` at every start, so a repeated tween measures from where the node is now. Until
  // then `apply` is empty, so advance must not come first.
  void start(Node& node) override { apply = begin(node); }
  void advance(Node&, float elapsed) override {
    // The end is exactly 1, free of the rounding in the sine curves, and a duration of 0 comes
    // here instead of dividing by zero.
    apply(elapsed < duration ? applyEase(ease, elapsed / duration) : 1);
  }

 private:
  Ease ease;
  Begin begin;
  Apply apply;
};

// Does its one thing, if any, when its time is over.
class Timed : public Action {
 public:
  Timed(float seconds, std::function<void(Node&)> finish)
      : Action(std::max(0.0f, seconds)), finish(std::move(finish)) {}

  void advance(Node& node, float elapsed) override {
    // Fires on each call that reaches the duration, so the caller must pass the full duration only
    // once per start.
    if (finish && elapsed >= duration) finish(node);
  }

 private:
  std::function<void(Node&)> finish;
};

// Actions that each begin at a time of their own: one after another, or all at once.
class Timeline : public Action {
 public:
  // Parts are kept in ascending order of `begin`, which lets advance stop at the first one that is
  // not due.
  struct Part {
    ActionPtr action;
    float begin = 0;
    enum { Waiting, Running, Over } state = Waiting;
  };

  Timeline(float seconds, std::vector<Part> parts) : Action(seconds), parts(std::move(parts)) {}

  void start(Node&) override {
    // Nothing is started here, only marked as waiting; without this reset a repeated timeline
    // would skip all its parts.
    for (Part& part : parts) part.state = Part::Waiting;
  }

  // Take a delay of 0.15, a fade of 0.5 and a removal. A frame that reaches 0.4 finishes the delay
  // and gives the fade 0.25; one that jumps straight to the end runs all three in order within a
  // single call.
  void advance(Node& node, float elapsed) override {
    for (Part& part : parts) {
      if (elapsed < part.begin || scheduler().isInterrupted()) return;
      if (part.state == Part::Over) continue;
      Action& action = *part.action;
      if (part.state == Part::Waiting) action.start(node);
      // The same sum as gave the next part its beginning, so that rounding never lets the two overlap.
      const bool over = elapsed >= part.begin + action.duration;
      part.state = over ? Part::Over : Part::Running;
      // The subtraction below can round up to the full duration while the part still counts as
      // running. Capping it one float lower keeps a Timed part from finishing now and again when
      // it is over.
      const float justShort = std::nextafter(action.duration, 0.0f);
      action.advance(node, over ? action.duration : std::min(elapsed - part.begin, justShort));
    }
  }

 private:
  std::vector<Part> parts;
};

// The infinite duration means that it ends only by being stopped. Steps placed after it in a
// sequence would begin at infinity and are never reached.
class Forever : public Action {
 public:
  explicit Forever(ActionPtr body) : Action(std::numeric_limits<float>::infinity()), body(std::move(body)) {}

  void start(Node& node) override {
    roundBegin = 0;
    body->start(node);
  }

  void advance(Node& node, float elapsed) override {
    if (elapsed - roundBegin >= body->duration) {
      // With a body of 0.5, a frame at 0.6 completes the round at 0.5, starts the body again and
      // then advances it to the remaining 0.1.
      body->advance(node, body->duration);
      // A body that stopped the action, for instance by removing the node, must not begin another
      // round.
      if (scheduler().isInterrupted()) return;
      body->start(node);
      roundBegin += body->duration;
      // A round that is shorter than a frame runs once a frame.
      if (elapsed - roundBegin >= body->duration) {
        // Missed rounds are dropped, not caught up. A body of duration 0 comes here in every
        // frame.
        roundBegin = elapsed;
        return;
      }
    }
    // The sum in `roundBegin` may round to slightly more than `elapsed`, hence the floor at 0.
    body->advance(node, std::max(0.0f, elapsed - roundBegin));
  }

 private:
  ActionPtr body;
  float roundBegin = 0;
};

ActionPtr tween(float duration, Ease ease, Tween::Begin begin) {
  return std::make_unique<Tween>(duration, ease, std::move(begin));
}

ActionPtr instant(std::function<void(Node&)> work) { return std::make_unique<Timed>(0, std::move(work)); }

Vec2 mix(Vec2 from, Vec2 to, float fraction) {
  return {std::lerp(from.x, to.x, fraction), std::lerp(from.y, to.y, fraction)};
}

uint8_t mix(uint8_t from, uint8_t to, float fraction) {
  // The difference is an int and may be negative: 255 to 0 at 0.25 gives 191.25, stored as 191.
  return static_cast<uint8_t>(std::lround(from + (to - from) * fraction));
}

}  // namespace

float applyEase(Ease ease, float time) {
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      break;
    case Ease::SineIn:
      return 1 - std::cos(time * kPi / 2);
    case Ease::SineOut:
      return std::sin(time * kPi / 2);
    case Ease::SineInOut:
      return (1 - std::cos(time * kPi)) / 2;
    case Ease::QuadIn:
      return time * time;
    case Ease::QuadOut:
      return time * (2 - time);
    case Ease::QuadInOut:
      // Two parabolas that meet at one half: 0.25 gives 0.125 and 0.75 gives 0.875.
      return time < 0.5f ? 2 * time * time : 1 - 2 * (1 - time) * (1 - time);
  }
  return time;
}

namespace act {

ActionPtr moveTo(float duration, Vec2 position, Ease ease) {
  return tween(duration, ease, [=](Node& node) {
    return [=, &node, from = node.getPosition()](float f) { node.setPosition(mix(from, position, f)); };
  });
}

ActionPtr moveBy(float duration, Vec2 offset, Ease ease) {
  return tween(duration, ease, [=](Node& node) {
    // Whatever else has moved the node since the last step shifts the whole path.
    return [=, &node, from = node.getPosition(), last = node.getPosition()](float f) mutable {
      // Say the path is 0 to 10 and the last step left the node at 5. If something else pushes it
      // to 8, `from` becomes 3, and a fraction of 0.6 then puts it at 9.
      from += node.getPosition() - last;
      last = from + offset * f;
      node.setPosition(last);
    };
  });
}

ActionPtr scaleTo(float duration, float scale, Ease ease) { return scaleTo(duration, scale, scale, ease); }

ActionPtr scaleTo(float duration, float scaleX, float scaleY, Ease ease) {
  return tween(duration, ease, [=](Node& node) {
    return [=, &node, from = Vec2(node.getScaleX(), node.getScaleY())](float f) {
      const Vec2 scale = mix(from, {scaleX, scaleY}, f);
      node.setScale(scale.x, scale.y);
    };
  });
}

ActionPtr rotateTo(float duration, float degrees, Ease ease) {
  return tween(duration, ease, [=](Node& node) {
    // The remainder lies within -180 to 180: from 350 to 10 the difference of -340 becomes a turn
    // of 20. Counting back from the target makes the last step land on `degrees` exactly.
    const float turn = std::remainder(degrees - node.getRotation(), 360.0f);
    return [=, &node](float f) { node.setRotation(degrees - turn * (1 - f)); };
  });
}

ActionPtr rotateBy(float duration, float degrees, Ease ease) {
  return tween(duration, ease, [=](Node& node) {
    // The angle is not wrapped, so 720 makes two full turns.
    return [=, &node, from = node.getRotation()](float f) { node.setRotation(from + degrees * f); };
  });
}

ActionPtr fadeTo(float duration, uint8_t opacity, Ease ease) {
  return tween(duration, ease, [=](Node& node) {
    return [=, &node, from = node.getOpacity()](float f) { node.setOpacity(mix(from, opacity, f)); };
  });
}

ActionPtr fadeIn(float duration, Ease ease) { return fadeTo(duration, 255, ease); }

ActionPtr fadeOut(float duration, Ease ease) { return fadeTo(duration, 0, ease); }

ActionPtr tintTo(float duration, Color3 color, Ease ease) {
  return tween(duration, ease, [=](Node& node) {
    return [=, &node, from = node.getColor()](float f) {
      node.setColor({mix(from.r, color.r, f), mix(from.g, color.g, f), mix(from.b, color.b, f)});
    };
  });
}

ActionPtr animate(std::vector<Rect> frames, float frameTime) {
  std::vector<ActionPtr> steps;
  for (const Rect& frame : frames) {
    steps.push_back(instant([frame](Node& node) {
      if (auto* sprite = dynamic_cast<Sprite*>(&node)) sprite->setTextureRect(frame);
    }));
    // The last rectangle gets its delay too, so a repeated animation shows all of them equally
    // long.
    steps.push_back(delay(frameTime));
  }
  return sequence(std::move(steps));
}

ActionPtr delay(float duration) { return std::make_unique<Timed>(duration, nullptr); }

ActionPtr call(std::function<void()> function) {
  return instant([function = std::move(function)](Node&) { function(); });
}

ActionPtr show() {
  return instant([](Node& node) { node.setVisible(true); });
}

ActionPtr hide() {
  return instant([](Node& node) { node.setVisible(false); });
}

ActionPtr removeSelf() {
  // Removal stops the node's actions, so later steps of the same sequence do not run. A node
  // without a parent is left alone and the sequence goes on.
  return instant([](Node& node) { node.removeFromParent(); });
}

ActionPtr sequence(std::vector<ActionPtr> steps) {
  std::vector<Timeline::Part> parts;
  float end = 0;
  for (ActionPtr& step : steps) {
    // Durations of 0.15, 0.5 and 0 give beginnings of 0, 0.15 and 0.65. The duration has to be
    // read before the step is moved away.
    const float begin = std::exchange(end, end + step->duration);
    parts.push_back({std::move(step), begin});
  }
  return std::make_unique<Timeline>(end, std::move(parts));
}

ActionPtr spawn(std::vector<ActionPtr> parts) {
  std::vector<Timeline::Part> together;
  float end = 0;
  for (ActionPtr& part : parts) {
    end = std::max(end, part->duration);
    together.push_back({std::move(part)});
  }
  return std::make_unique<Timeline>(end, std::move(together));
}

ActionPtr repeatForever(ActionPtr action) { return std::make_unique<Forever>(std::move(action)); }

ActionPtr eased(Ease ease, ActionPtr action) {
  // Shared because std::function requires a callable that can be copied, which a captured
  // unique_ptr would prevent.
  const std::shared_ptr<Action> inner = std::move(action);
  return tween(inner->duration, ease, [inner](Node& node) {
    inner->start(node);
    // With QuadIn over 2 seconds, the fraction at 1 second is 0.25, so the inner action stands at
    // 0.5.
    return [inner, &node](float f) { inner->advance(node, inner->duration * f); };
  });
}

}  // namespace act
}  // namespace engine
