#include "player/layout_faults.h"

#include "player/player.h"
#include "support/engine_test.h"
#include "ui/layout/mox_layout_button.h"
#include "ui/text/mox_font.h"

using engine::Node;
using engine::Rect;

namespace {

constexpr float kSlack = 1;
constexpr float kWrapOverrun = 5;  // what the line breaker allows
constexpr float kInkShare = 0.8f;  // of a line's height; the rest is leading

struct Part {
  std::string name;
  Rect box;
};

bool Encloses(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
         inner.y >= outer.y - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

const MOXLayoutButton* ButtonAround(const Node* node) {
  if (!node) return nullptr;
  const auto* button = dynamic_cast<const MOXLayoutButton*>(node);
  return button ? button : ButtonAround(node->getParent());
}

void CheckPlaces(const std::vector<Part>& parts, std::vector<std::string>& faults) {
  for (auto part = parts.begin(); part != parts.end(); ++part) {
    if (!Encloses({{}, engine::windowSize()}, part->box)) faults.push_back(part->name + " leaves the window");
    for (auto other = parts.begin(); other != part; ++other) {
      const Rect shared = part->box.intersection(other->box);
      if (shared.width > kSlack && shared.height > kSlack)
        faults.push_back(part->name + " overlaps " + other->name);
    }
  }
}

void CheckTexts(Node* screen, std::vector<std::string>& faults) {
  std::vector<Part> texts;
  for (const MOXFont* label : NodesBelow<MOXFont>(screen)) {
    const Part text{'"' + label->currentText + '"', TextBoxOf(label)};
    if (!IsShown(label) || text.box.width <= 0) continue;
    texts.push_back(text);

    const float wrapWidth = static_cast<float>(label->GetWidth());
    if (wrapWidth > 0 && label->realSize.width * label->getScale() > wrapWidth + kWrapOverrun) {
      faults.push_back(text.name + " is too wide");
    }
    const MOXLayoutButton* button = ButtonAround(label);
    if (button && !Encloses(BoxOf(button), text.box)) faults.push_back(text.name + " leaves its button");
  }
  CheckPlaces(texts, faults);
}

void CheckButtons(Node* screen, std::vector<std::string>& faults) {
  std::vector<Part> buttons;
  for (const MOXLayoutButton* button : NodesBelow<MOXLayoutButton>(screen)) {
    if (!button->enabled) continue;
    buttons.push_back({button->item.var, BoxOf(button)});
    if (!IsShown(button)) faults.push_back(button->item.var + " is hidden but enabled");
  }
  CheckPlaces(buttons, faults);
}

}  // namespace

Rect BoxOf(const Node* node) { return node->getWorldTransform().boundsOf({{}, node->getContentSize()}); }

Rect TextBoxOf(const MOXFont* label) {
  const float width = label->realSize.width;
  const float height = label->realSize.height + label->GetLineSpacing() * (label->linesCount - 1);
  // An alignment counts 0, 1 or 2 halves of the text's size.
  const float across = label->GetHAlign() / 2.0f;
  const float down = label->GetVAlign() / 2.0f;
  const float left = label->getContentSize().width * (across - 0.5f) - width * across;
  const float leading = label->GetHeight() * (1 - kInkShare);
  return label->getWorldTransform().boundsOf(
      {left, height * (down - 1) + leading / 2, width, height - leading});
}

std::vector<std::string> FindLayoutFaults(Node* screen) {
  std::vector<std::string> faults;
  CheckTexts(screen, faults);
  CheckButtons(screen, faults);
  return faults;
}

::testing::AssertionResult ShowsItsLevel(Rig& rig, const engine::Node* knob) {
  const Node* bar = knob->getParent();
  const engine::Size length = bar->getContentSize();
  const auto onTrack = [&](float share) {
    return rig.ColorAt(bar->toWorld({share * length.width, length.height / 2}));
  };

  rig.Drag(CenterOf(knob), CenterOf(bar));
  const engine::Color4 quiet = onTrack(0.8f);
  if (IsNear(onTrack(0.2f), quiet, 20))
    return ::testing::AssertionFailure() << "both sides of the knob look alike";
  rig.Drag(CenterOf(knob), bar->toWorld({length.width, 0}));
  if (IsNear(onTrack(0.8f), quiet, 20))
    return ::testing::AssertionFailure() << "the track stays dark at full volume";
  return ::testing::AssertionSuccess();
}
