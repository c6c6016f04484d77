/*
 * Measures the texts and enabled buttons of a screen as boxes in world coordinates and reports, a
 * line each, where they collide, stick out or wrap too often. FindLayoutFaults runs a text pass
 * and then a button pass over the same list of faults. Each pass collects named boxes and hands
 * them to CheckPlaces, so texts are compared with texts and buttons with buttons. ShowsItsLevel
 * stands apart: it drags a real slider and compares colours on the screen.
 */
#include "player/layout_faults.h"

#include <map>
#include <sstream>

#include "engine/files/files.h"
#include "player/player.h"
#include "support/engine_test.h"
#include "ui/layout/mox_layout_button.h"
#include "ui/layout/mox_layout_items.h"
#include "ui/mox_helpers.h"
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

// With a slack of 1, an inner edge at 100.8 still passes against an outer edge at 100.
bool Encloses(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
         inner.y >= outer.y - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

// The search starts at the node itself and climbs to the nearest button; past the root it gives
// null.
const MOXLayoutButton* ButtonAround(const Node* node) {
  if (!node) return nullptr;
  const auto* button = dynamic_cast<const MOXLayoutButton*>(node);
  return button ? button : ButtonAround(node->getParent());
}

void CheckPlaces(const std::vector<Part>& parts, std::vector<std::string>& faults) {
  for (auto part = parts.begin(); part != parts.end(); ++part) {
    if (!Encloses({{}, engine::windowSize()}, part->box)) faults.push_back(part->name + " leaves the window");
    // Looking only at earlier parts reports a pair once and never sets a part against itself.
    for (auto other = parts.begin(); other != part; ++other) {
      const Rect shared = part->box.intersection(other->box);
      // Both sides must exceed the slack, so neighbours that share a strip 1 wide and 50 high
      // pass.
      if (shared.width > kSlack && shared.height > kSlack)
        faults.push_back(part->name + " overlaps " + other->name);
    }
  }
}

// The English of each row, by its key, as the language table has it.
const std::map<std::string, std::string>& English() {
  static const std::map<std::string, std::string> rows = [] {
    std::map<std::string, std::string> read;
    std::istringstream table(engine::files::read("Lang/strings.csv"));
    for (std::string line; std::getline(table, line);) {
      const size_t key = line.find(';');
      if (key == std::string::npos) continue;
      const size_t english = line.find(';', key + 1);
      // In "KEY;Play;..." the semicolons are at 3 and 8, so 4 characters are taken from position
      // 4. Without a second semicolon the count wraps to a huge number and substr takes the rest
      // of the line.
      std::string text = line.substr(key + 1, english - key - 1);
      MOXHelpers::ReplaceString(text, "<br>", "\n");
      read[line.substr(0, key)] = text;
    }
    return read;
  }();
  return rows;
}

// A button's words were laid out for the lines that the English takes in the same label: a word of
// another language that wraps onto a line of its own there reads as another button.
bool WrapsMoreThanInEnglish(MOXFont& label) {
  const auto* row = dynamic_cast<const MOXLayoutLabel*>(&label);
  if (!row || row->rowKey.empty() || !English().contains(row->rowKey)) return false;
  const std::string& english = English().at(row->rowKey);
  if (english.find('%') != std::string::npos) return false;
  const std::string shown = label.currentText;
  const int lines = label.linesCount;
  // Only the label itself can tell how many lines a text takes, so it is given the English for a
  // moment. Its own text and line count must be read before that, and the text is put back
  // afterwards.
  label.SetString(english, true);
  const int englishLines = label.linesCount;
  label.SetString(shown, true);
  return lines > englishLines;
}

void CheckTexts(Node* screen, std::vector<std::string>& faults) {
  std::vector<Part> texts;
  for (MOXFont* label : NodesBelow<MOXFont>(screen)) {
    const Part text{'"' + label->currentText + '"', TextBoxOf(label)};
    if (!IsShown(label) || text.box.width <= 0) continue;
    texts.push_back(text);

    const float wrapWidth = static_cast<float>(label->GetWidth());
    // The scaled width counts, and a label without a positive wrap width is exempt.
    if (wrapWidth > 0 && label->realSize.width * label->getScale() > wrapWidth + kWrapOverrun) {
      faults.push_back(text.name + " is too wide");
    }
    const MOXLayoutButton* button = ButtonAround(label);
    if (button && !Encloses(BoxOf(button), text.box)) faults.push_back(text.name + " leaves its button");
    if (button && WrapsMoreThanInEnglish(*label)) faults.push_back(text.name + " wraps in its button");
  }
  CheckPlaces(texts, faults);
}

void CheckButtons(Node* screen, std::vector<std::string>& faults) {
  std::vector<Part> buttons;
  for (const MOXLayoutButton* button : NodesBelow<MOXLayoutButton>(screen)) {
    if (!button->enabled) continue;
    buttons.push_back({button->item.var, BoxOf(button)});
    // The hidden button is already in the list, so its overlaps are reported as well.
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
  // The content's middle is the origin. For content 200 wide and a text 80 wide, the left edge is
  // at -100, -40 or 20 for alignments 0, 1 and 2.
  const float left = label->getContentSize().width * (across - 0.5f) - width * across;
  // A line height of 30 gives a leading of 6, of which 3 is cut off above the text and 3 below.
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
  // Taken beyond the knob while it is in the middle. The second drag changes this spot, so the
  // colour has to be kept from before it.
  const engine::Color4 quiet = onTrack(0.8f);
  if (IsNear(onTrack(0.2f), quiet, 20))
    return ::testing::AssertionFailure() << "both sides of the knob look alike";
  rig.Drag(CenterOf(knob), bar->toWorld({length.width, 0}));
  if (IsNear(onTrack(0.8f), quiet, 20))
    return ::testing::AssertionFailure() << "the track stays dark at full volume";
  return ::testing::AssertionSuccess();
}
