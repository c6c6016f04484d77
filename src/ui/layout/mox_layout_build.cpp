// From the elements of a layout file to nodes.

#include <algorithm>
#include <string_view>

#include "core/xml/eng_xml.h"
#include "core/xml/xml_values.h"
#include "ui/lang_manager.h"
#include "ui/layout/mox_layout.h"
#include "ui/layout/mox_layout_effect.h"
#include "ui/layout/mox_layout_manager.h"
#include "ui/layout/mox_resources_manager.h"
#include "ui/mox_helpers.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Below whatever a screen adds to the layout later.
constexpr int kItemZ = -1;

// Only 1 counts as set; a 2 reads as false. `absent` stands in for a missing attribute.
bool Flag(const engXmlNode& element, const char* name, bool absent = false) {
  return xml::Int(element, name, absent) == 1;
}

// `absent` replaces a missing attribute as a whole, not its missing half: a scale of "2" gives (2,
// 0), not (2, 1).
Vec2 PointAttribute(const engXmlNode& element, const char* name, Vec2 absent = {}) {
  const char* text = element.Get(name);
  return text ? MOXLayout::ParsePoint(text) : absent;
}

Size SizeAttribute(const engXmlNode& element, Size absent = {}) {
  const Vec2 size = PointAttribute(element, "size", {absent.width, absent.height});
  return {size.x, size.y};
}

int ResizeType(const engXmlNode& element) {
  return xml::Text(element, "resizetype") == "scale" ? ResizeableSprite::kStretch : ResizeableSprite::kTile;
}

// The flips are not virtual, so the sprite's own type matters.
template <typename SpriteType>
void ApplyFlip(SpriteType* sprite, const MOXLayoutItem& record) {
  sprite->setFlippedX(record.flip.x == 1);
  sprite->setFlippedY(record.flip.y == 1);
}

// Clamps before the cast, since converting a float outside the range of uint8_t is undefined. 300
// becomes 255, -5 becomes 0 and 127.9 becomes 127.
uint8_t ToChannel(float value) { return value > 0 ? static_cast<uint8_t>(std::min(value, 255.0f)) : 0; }

// A document that did not load gives an empty element, from which Build makes no items.
engXmlNode RootOf(const std::shared_ptr<engXml>& document) {
  return document ? document->Root() : engXmlNode();
}

}  // namespace

// The exclusions have to be in place before Render, as ParseNode checks them while it builds.
MOXLayout* MOXLayout::Create(const std::string& name, std::initializer_list<std::string> without) {
  auto* layout = engine::create<MOXLayout>();
  layout->Parse(name);
  for (const std::string& excluded : without) layout->SetExclude(excluded);
  layout->Render();
  return layout;
}

MOXLayout* MOXLayout::CreatePrefab(const std::string& name, const std::string& path, bool keepRootSize) {
  auto* layout = engine::create<MOXLayout>();
  layout->Parse(name);
  layout->Render(path, keepRootSize);
  return layout;
}

// Only fetches the document, which may be null. No item exists until Render.
void MOXLayout::Parse(const std::string& name) {
  xml = MOXLayoutManager::GetInstance()->GetXmlByName(name);
  layoutName = name;
}

void MOXLayout::Render() { Build(RootOf(xml), SizeAttribute(RootOf(xml))); }

void MOXLayout::Render(const std::string& path, bool keepRootSize) {
  const Size rootSize = SizeAttribute(RootOf(xml));
  const engXmlNode prefab = Find(path, RootOf(xml));
  // A prefab without a size of its own falls back to the root's.
  Build(prefab, keepRootSize ? rootSize : SizeAttribute(prefab, rootSize));
}

// The size is set before any item is read, because ConvertPosition needs the layout's height to
// turn y over. `parentStack` is filled only during the build, and starts with the layout so that
// it always has a back element.
void MOXLayout::Build(const engXmlNode& element, Size rootSize) {
  setContentSize(rootSize);
  if (element.Empty()) return;
  parentStack = {this};
  ParseNode(element);
  parentStack.clear();
}

// Goes down one level for each part and takes the first sibling of that name. "a/b" is a child b
// of a child a of `start`; the name of `start` itself is not compared.
engXmlNode MOXLayout::Find(const std::string& path, const engXmlNode& start) {
  // An empty path names nothing, rather than `start`.
  if (path.empty()) return {};
  engXmlNode element = start;
  for (const std::string& part : MOXHelpers::SplitString(path, '/')) {
    element = element.Child();
    while (element.Valid() && !(element.Get("name") && part == element.Get("name"))) element = element.Next();
  }
  return element;
}

// Goes depth first, so a parent is complete and in `items` before its children are read. An
// element that makes no item is passed through: its children join the nearest enclosing item, or
// the layout.
void MOXLayout::ParseNode(const engXmlNode& element) {
  Node* item = nullptr;
  if (std::string_view(element.Value()) == "obj") {
    const char* name = element.Get("name");
    // Returns before the children are visited, so the whole branch is left out.
    if (name && std::ranges::find(excludes, name) != excludes.end()) return;
    item = AddItem(element);
  }
  // Pushed and popped under the same condition, which keeps the stack matched to the depth of the
  // items.
  if (item) parentStack.push_back(item);
  for (engXmlNode child = element.Child(); child.Valid(); child = child.Next()) ParseNode(child);
  if (item) parentStack.pop_back();
}

// A "slider" is built as a plain picture and an "arrange" as a plain group. An unknown class gives
// null, which ParseNode takes as no item.
Node* MOXLayout::AddItem(const engXmlNode& element) {
  const std::string kind = xml::Text(element, "class");
  if (kind == "image" || kind == "slider") return AddSprite(element);
  if (kind == "button") return AddButton(element);
  if (kind == "group" || kind == "arrange") return AddGroup(element);
  if (kind == "text") return AddLabel(element);
  if (kind == "effect") return AddEffect(element);
  if (kind == "bar") return AddProgressBar(element);
  return nullptr;
}

// An item with its common attributes, in its place in the layout.
template <typename Item>
Item* MOXLayout::NewItem(const engXmlNode& element) {
  // The record is read first, as the transform and the handle both come from it. The node joins
  // its parent before its own kind of loading, so what the callers do next may replace the content
  // size set here.
  auto* node = engine::create<Item>();
  ParseCommonParams(element, &node->item);
  ApplyCommonParams(node, node->item);
  AddToLayout(node, node->item.var);
  return node;
}

Node* MOXLayout::AddSprite(const engXmlNode& element) {
  const std::string picture = xml::Text(element, "image0");
  // Only a resizeable picture is built to the item's size; a plain one is just given its texture.
  if (Flag(element, "resize")) {
    auto* sprite = NewItem<MOXLayoutResizeableSprite>(element);
    sprite->initWithFile(picture, sprite->item.size.width, sprite->item.size.height, ResizeType(element));
    ApplyFlip(sprite, sprite->item);
    ApplyRGBAParams(sprite, sprite->item);
    return sprite;
  }
  auto* sprite = NewItem<MOXLayoutSprite>(element);
  sprite->setTexture(MOXResourcesManager::GetInstance()->GetTextureForName(picture));
  ApplyFlip(sprite, sprite->item);
  ApplyRGBAParams(sprite, sprite->item);
  return sprite;
}

MOXLayoutButton* MOXLayout::AddButton(const engXmlNode& element) {
  auto* button = NewItem<MOXLayoutButton>(element);
  const Size size = button->item.size;
  button->initWithFileNames(xml::Text(element, "image0"), xml::Text(element, "image2"),
                            xml::Text(element, "image3"), xml::Text(element, "effect"),
                            Flag(element, "resize"), size.width, size.height, ResizeType(element));
  // The pictures exist only after the loading above. Each is flipped by itself, as the button is a
  // bare node, and a state without a picture is null.
  for (ResizeableSprite* picture : button->GetPictures()) {
    if (picture) ApplyFlip(picture, button->item);
  }
  // Has to follow the loading too: the button hands colour and opacity on to the pictures it has
  // at that moment.
  ApplyRGBAParams(button, button->item);
  buttons.push_back(button);
  return button;
}

MOXLayoutGroup* MOXLayout::AddGroup(const engXmlNode& element) { return NewItem<MOXLayoutGroup>(element); }

MOXLayoutLabel* MOXLayout::AddLabel(const engXmlNode& element) {
  auto* label = NewItem<MOXLayoutLabel>(element);
  label->Load(xml::Text(element, "font"));
  label->SetAlign(xml::Int(element, "align"));
  // A height or width of 0 or less leaves the label's own setting alone.
  if (const int height = xml::Int(element, "height"); height > 0) label->SetHeight(height);
  if (const int width = xml::Int(element, "width"); width > 0) label->SetWidth(width);
  label->SetLineSpacing(xml::Int(element, "spacing"));
  if (element.Get("string")) label->rowKey = LangManager::RowKey(xml::Int(element, "string"));
  // Text is aligned on the node's origin, which this puts at the item's centre.
  label->setPosition(label->item.center + label->item.size.center());
  ApplyRGBAParams(label, label->item);
  label->ShowRow();
  return label;
}

MOXLayoutEffect* MOXLayout::AddEffect(const engXmlNode& element) {
  auto* effect = NewItem<MOXLayoutEffect>(element);
  if (const char* name = element.Get("effect")) effect->init(name);
  if (auto* instance = effect->instance.get()) {
    const Size size = effect->item.size;
    // The middle of the node's box: (100, 50) for a size of 200 by 100.
    instance->TransposeTo(size.width / 2, size.height / 2);
    // The attribute's presence is the test, so even a value of "0" turns this on.
    if (element.Get("resizeable")) {
      instance->SetInheritSize(false);
      instance->SetSize(size.width, size.height);
    }
  }
  effect->Start();
  return effect;
}

MOXLayoutProgressBar* MOXLayout::AddProgressBar(const engXmlNode& element) {
  auto* bar = NewItem<MOXLayoutProgressBar>(element);
  // The stretching mode also makes "resize" default to on, so "resizetype" alone is enough for a
  // bar. An explicit "resize" of 0 still turns it off.
  const int mode = ResizeType(element);
  const Size size = bar->item.size;
  bar->initWithFileNames(
      xml::Text(element, "image0"), xml::Text(element, "image1"), xml::Text(element, "anim"),
      Flag(element, "resize", mode == ResizeableSprite::kStretch), size.width, size.height, mode);
  ApplyRGBAParams(bar, bar->item);
  return bar;
}

void MOXLayout::ParseCommonParams(const engXmlNode& element, MOXLayoutItem* record) const {
  *record = {};
  // Converted against the top of `parentStack`, which must still be the parent; ParseNode pushes
  // the item itself only later.
  record->center = ConvertPosition(PointAttribute(element, "center"));
  element.Get("angle", &record->angle);
  // Without the attribute the record's default of 30 by 30 stays.
  record->size = SizeAttribute(element, record->size);
  record->visible = Flag(element, "visible", true);
  record->enabled = Flag(element, "enabled", true);
  record->locked = Flag(element, "locked");
  record->paused = Flag(element, "paused");
  record->name = xml::Text(element, "name");
  record->var = xml::Text(element, "var");
  record->scale = PointAttribute(element, "scale", record->scale);
  record->flip = PointAttribute(element, "flip");
  record->color = ParseColor(xml::Text(element, "color"), &record->alpha);
}

void MOXLayout::ApplyCommonParams(Node* node, const MOXLayoutItem& record) {
  node->setScale(record.scale.x, record.scale.y);
  // The record's angle is anticlockwise and the engine turns the other way, hence the sign.
  node->setRotation(-record.angle);
  node->setVisible(record.visible);
  node->setContentSize(record.size);
  node->setPosition(record.center);
  // Makes the position the item's middle. ConvertPosition also reads this anchor when it places
  // the children.
  node->setAnchor({0.5f, 0.5f});
}

void MOXLayout::ApplyRGBAParams(Node* node, const MOXLayoutItem& record) {
  node->setColor(record.color);
  node->setOpacity(record.alpha);
}

// In a file y runs down, in the scene up. A point in the layout counts from its top left corner:
// (10, 20) at a height of 320 becomes (10, 300). In a label it counts from the text's origin, so
// only y changes sign. In other items it counts from the anchor: (10, 20) in a parent of 100 by 60
// becomes (60, 10). The parent's present content size is used, which for a button is that of its
// normal picture.
Vec2 MOXLayout::ConvertPosition(Vec2 point) const {
  const Node* enclosing = parentStack.back();
  const Size size = enclosing->getContentSize();
  if (enclosing == this) return {point.x, size.height - point.y};
  if (dynamic_cast<const MOXFont*>(enclosing)) return {point.x, -point.y};
  return {point.x + size.width * enclosing->getAnchor().x, size.height * enclosing->getAnchor().y - point.y};
}

void MOXLayout::AddToLayout(Node* node, const std::string& handle) {
  Node* enclosing = parentStack.back();
  enclosing->addChild(node, enclosing == this ? kItemZ : 0);
  items.emplace_back(node);
  // When two items share a handle, the one built later is found; the earlier stays in `items`.
  if (!handle.empty()) handles[handle] = node;
}

Vec2 MOXLayout::ParsePoint(const std::string& text) {
  float numbers[2] = {};
  MOXHelpers::SplitString(text, '|', numbers);
  return {numbers[0], numbers[1]};
}

void MOXLayout::ParsePoints(const std::string& text, Vec2* first, Vec2* second) {
  float numbers[4] = {};
  MOXHelpers::SplitString(text, '|', numbers);
  *first = {numbers[0], numbers[1]};
  *second = {numbers[2], numbers[3]};
}

// The array starts at 255, so "10|20" gives a blue of 255 and full alpha.
engine::Color3 MOXLayout::ParseColor(const std::string& text, uint8_t* alpha) {
  float numbers[4] = {255, 255, 255, 255};
  MOXHelpers::SplitString(text, '|', numbers);
  *alpha = ToChannel(numbers[3]);
  return {ToChannel(numbers[0]), ToChannel(numbers[1]), ToChannel(numbers[2])};
}
