// Rows and columns of a node's children.

#include <algorithm>

#include "ui/layout/mox_layout.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

struct Margins {
  int before, after;  // along the line
  int first, second;  // across it
};

// What a child covers, in its parent's space. A text lies about its origin, not in its content box.
Rect ExtentOf(Node* child) {
  auto* label = dynamic_cast<MOXFont*>(child);
  if (!label) return child->getBoundingBox();
  label->MatchContentSizeToRealSize();
  label->UpdateLines();
  const Size size = label->realSize;
  // With a vertical alignment of 0 the text hangs below the origin, with 1 it is centred on it and
  // with 2 it stands on it: for a height of 40, `bottom` is -40, -20 or 0.
  const float bottom = size.height * (label->GetVAlign() / 2.0f - 1);
  return label->getTransform().boundsOf({{-size.width / 2, bottom}, size});
}

// The share of the spare room across the line that lies before a child. Of 20 spare, Start leaves
// 0 there, Center 10 and End 20.
float ShareBefore(MOXArrangeMode mode) {
  if (mode == MOXArrangeMode::Start) return 0;
  return mode == MOXArrangeMode::Center ? 0.5f : 1;
}

// The parent is resized first, because the offset is taken from its new middle. Under a parent of
// another kind, or none, the node stays where it is.
void FitParentAround(Node* node) {
  const Size size = node->getContentSize();
  if (auto* frame = dynamic_cast<ResizeableSprite*>(node->getParent())) {
    frame->ResizeSprite(size.width, size.height);
  } else if (auto* button = dynamic_cast<MOXLayoutButton*>(node->getParent())) {
    button->SetSize(size.width, size.height);
  } else {
    return;
  }
  const Vec2 offset = node->getParent()->getContentSize().center() - node->getBoundingBox().center();
  node->setPosition(node->getPosition() + offset);
}

// Measures every visible child before moving one, since a child's place across the line depends on
// the thickest of them.
float Arrange(Node* node, bool isRow, int spacing, Margins margins, bool fitParent, Size minSize,
              Size maxSize, MOXArrangeMode mode) {
  // A column is worked out as a row, with the axes swapped on the way in and out.
  const auto asRow = [isRow](Size size) { return isRow ? size : Size(size.height, size.width); };

  std::vector<std::pair<Node*, Rect>> shown;
  Size content;
  for (Node* child : node->getChildren()) {
    if (!child->isVisible()) continue;
    const Size size = asRow(shown.emplace_back(child, ExtentOf(child)).second.size());
    // The child is already in `shown`, so the first adds no spacing: widths of 40 and 60 with a
    // spacing of 10 make 110.
    content.width += size.width + (shown.size() > 1 ? spacing : 0);
    content.height = std::max(content.height, size.height);
  }

  Size line(std::max(content.width + margins.before + margins.after, asRow(minSize).width),
            std::max(content.height + margins.first + margins.second, asRow(minSize).height));
  // Applied after the minimum, so the cap wins where the two conflict. The length has no cap.
  if (asRow(maxSize).height > 0) line.height = std::min(line.height, asRow(maxSize).height);
  node->setContentSize(asRow(line));

  float along = margins.before;
  for (const auto& [child, extent] : shown) {
    const Size size = asRow(extent.size());
    // Negative when the cap is thinner than the child: 70 in a line of 50 without margins leaves
    // -20, and Center lets it stick out by 10 on both sides.
    const float room = line.height - margins.first - margins.second - size.height;
    const float across = margins.first + room * ShareBefore(mode);
    // The y axis points up, so a row counts `across` down from the top edge, and a column counts
    // `along` down from it.
    const Vec2 topLeft = isRow ? Vec2(along, line.height - across) : Vec2(across, line.width - along);
    // Moves by the gap between the wanted and the measured corner, which works for any anchor or
    // scale.
    child->setPosition(child->getPosition() + topLeft - Vec2(extent.x, extent.maxY()));
    along += size.width + spacing;
  }
  if (fitParent) FitParentAround(node);
  return line.width;
}

}  // namespace

float MOXLayout::RearrangeNodeHor(Node* node, int spacing, int before, int after, int top, int bottom,
                                  bool fitParent, Size minSize, Size maxSize, MOXArrangeMode mode) {
  return Arrange(node, true, spacing, {before, after, top, bottom}, fitParent, minSize, maxSize, mode);
}

float MOXLayout::RearrangeNodeVer(Node* node, int spacing, int before, int after, int left, int right,
                                  bool fitParent, Size minSize, Size maxSize, MOXArrangeMode mode) {
  return Arrange(node, false, spacing, {before, after, left, right}, fitParent, minSize, maxSize, mode);
}
