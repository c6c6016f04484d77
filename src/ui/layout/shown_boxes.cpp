/*
 * Walks a node tree depth first and appends world boxes to the caller's list, which is never
 * cleared here. A hidden node ends the walk for its whole branch, and so does a node that is
 * taken. AddShown also passes over fully transparent nodes, which AddBoxesWhere does not.
 */
#include "ui/layout/shown_boxes.h"

#include "engine/scene/node.h"
#include "ui/layout/mox_layout_button.h"
#include "ui/text/mox_font.h"

engine::Rect WordsBox(const MOXFont& label) {
  // Spacing lies between lines, so three lines count it twice.
  const engine::Size size{label.realSize.width,
                          label.realSize.height + label.GetLineSpacing() * (label.linesCount - 1)};
  // Lines are aligned about the label's origin.
  const float across = label.GetHAlign() / 2.0f;
  const float down = label.GetVAlign() / 2.0f;
  // In a content width of 200, words 80 wide begin at -100, -40 or 20 for left, centre and right.
  const float left = label.getContentSize().width * (across - 0.5f) - size.width * across;
  return label.getWorldTransform().boundsOf({left, size.height * (down - 1), size.width, size.height});
}

void AddShown(const engine::Node* node, ShownBoxes& boxes) {
  if (!node || !node->isVisible() || node->getOpacity() == 0) return;
  if (dynamic_cast<const MOXLayoutButton*>(node)) return boxes.push_back(node->getWorldBox());
  if (const auto* label = dynamic_cast<const MOXFont*>(node)) {
    if (!label->currentText.empty()) boxes.push_back(WordsBox(*label));
    return;
  }
  for (const engine::Node* child : node->getChildren()) AddShown(child, boxes);
}

void AddBoxesWhere(const engine::Node* node, bool (*picked)(const engine::Node&), ShownBoxes& boxes) {
  if (!node || !node->isVisible()) return;
  if (picked(*node)) return boxes.push_back(node->getWorldBox());
  for (const engine::Node* child : node->getChildren()) AddBoxesWhere(child, picked, boxes);
}
