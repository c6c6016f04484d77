#include "ui/widgets/resizeable_sprite.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/files/files.h"
#include "ui/mox_helpers.h"

using engine::Rect;
using engine::Size;

namespace {

constexpr float kDefaultInset = 20;
// A smaller centre would take endless tiles to fill anything.
constexpr float kSmallestCenter = 1;
// Filtering reaches half a pixel past a slice, and stretching would smear that much of the border across the
// centre. A stretched slice therefore stops this far short at each end.
constexpr float kStretchMargin = 0.49f;

std::optional<Rect> ReadSideFile(const std::string& path, Size picture) {
  const auto tokens = MOXHelpers::SplitString(engine::files::read(path), ' ');
  if (tokens.size() < 5) return std::nullopt;
  const auto number = [&](int index) { return std::strtof(tokens[index].c_str(), nullptr); };
  const Rect center(number(0), number(3), number(1), number(4));
  const bool usable = center.width >= kSmallestCenter && center.height >= kSmallestCenter && center.x >= 0 &&
                      center.y >= 0 && center.maxX() <= picture.width && center.maxY() <= picture.height;
  return usable ? std::optional(center) : std::nullopt;
}

Rect DefaultCenter(Size picture) {
  const float x = std::min(kDefaultInset, picture.width / 3);
  const float y = std::min(kDefaultInset, picture.height / 3);
  return {x, y, picture.width - 2 * x, picture.height - 2 * y};
}

// A strip of the picture and where it goes, along one axis. Both count from the left or from the top.
struct Span {
  float source, sourceLength;
  float target, targetLength;
};
using Spans = std::vector<Span>;

// One axis of a nine-slice: a border, the centre, and another border.
struct Axis {
  float head, center, tail;  // in the picture
  float length;              // of the sprite
  float zoom;                // of the borders

  float Inner() const { return length - (head + tail) * zoom; }

  Spans Borders() const {
    return {{0, head, 0, head * zoom}, {head + center, tail, length - tail * zoom, tail * zoom}};
  }

  Spans Stretched() const {
    const float margin = std::min(kStretchMargin, center * kStretchMargin);
    return {{head + margin, center - 2 * margin, head * zoom, Inner()}};
  }

  // The last tile is cut short; `backwards` lays them from the far end.
  Spans Tiled(bool backwards) const {
    Spans tiles;
    for (float done = 0; done < Inner(); done += center) {
      const float piece = std::min(center, Inner() - done);
      tiles.push_back({head, piece, head + (backwards ? Inner() - done - piece : done), piece});
    }
    return tiles;
  }
};

void AddSlices(engine::SpriteBatch* batch, const Spans& columns, const Spans& rows) {
  for (const Span& row : rows) {
    for (const Span& column : columns) {
      if (row.targetLength <= 0 || column.targetLength <= 0) continue;
      auto* slice = engine::Sprite::fromTexture(
          batch->getTexture(), {column.source, row.source, column.sourceLength, row.sourceLength});
      slice->setAnchor({0, 1});
      slice->setPosition(column.target, batch->getContentSize().height - row.target);
      slice->setScale(column.targetLength / column.sourceLength, row.targetLength / row.sourceLength);
      batch->addChild(slice);
    }
  }
}

// How much of their size two borders can keep within a length.
float BorderZoom(float borders, float length) { return borders > length ? length / borders : 1; }

}  // namespace

ResizeableSprite* ResizeableSprite::resizeableSpriteWithFile(const std::string& name, float width,
                                                             float height, int resizeType) {
  auto* sprite = engine::create<ResizeableSprite>();
  sprite->initWithFile(name, width, height, resizeType);
  return sprite;
}

ResizeableSprite* ResizeableSprite::normalSpriteWithFile(const std::string& fileName) {
  auto* sprite = engine::create<ResizeableSprite>();
  return sprite->Sprite::initWithFile(fileName) ? sprite : nullptr;
}

bool ResizeableSprite::initWithFile(const std::string& name, float width, float height, int type) {
  resizeType = type;
  setContentSize({width, height});
  const std::string fileName = name + ".png";
  sliceBatch = engine::files::fileExists(fileName) ? engine::SpriteBatch::fromFile(fileName) : nullptr;
  if (!sliceBatch) return true;

  const Size picture = sliceBatch->getTexture()->getSize();
  centerRect = ReadSideFile(name + ".txt", picture).value_or(DefaultCenter(picture));
  sliceBatch->setAnchor({0.5f, 0.5f});
  addChild(sliceBatch, -1);
  resize(width, height);
  return true;
}

void ResizeableSprite::resize(float width, float height) {
  setContentSize({width, height});
  sliceBatch->setContentSize({width, height});
  sliceBatch->setPosition(width / 2, height / 2);
  sliceBatch->removeAllChildren();
  if (width <= 0 || height <= 0) return;

  const Size picture = sliceBatch->getTexture()->getSize();
  const float zoom = std::min(BorderZoom(picture.width - centerRect.width, width),
                              BorderZoom(picture.height - centerRect.height, height));
  const Axis x{centerRect.x, centerRect.width, picture.width - centerRect.maxX(), width, zoom};
  const Axis y{centerRect.y, centerRect.height, picture.height - centerRect.maxY(), height, zoom};

  AddSlices(sliceBatch, x.Borders(), y.Borders());
  // Full-size tiles would not meet shrunken corners.
  if (resizeType == kStretch || (resizeType == kTile && zoom < 1)) {
    AddSlices(sliceBatch, x.Stretched(), y.Borders());
    AddSlices(sliceBatch, x.Borders(), y.Stretched());
    AddSlices(sliceBatch, x.Stretched(), y.Stretched());
  } else if (resizeType == kTile) {
    AddSlices(sliceBatch, x.Tiled(false), y.Borders());
    AddSlices(sliceBatch, x.Borders(), y.Tiled(true));
    AddSlices(sliceBatch, x.Tiled(false), y.Tiled(false));
  }
  setOpacity(getOpacity());
  setColor(getColor());
}

void ResizeableSprite::ResizeSprite(float width, float height) {
  if (sliceBatch && getContentSize() != Size(width, height)) resize(width, height);
}

void ResizeableSprite::SetWidth(float width) {
  const float height = getContentSize().height;
  if (sliceBatch) return ResizeSprite(width, height);
  // Beyond the picture lie its neighbours on the atlas page.
  if (getTexture()) width = std::min(width, getTexture()->getSize().width);
  setTextureRect({0, 0, width, height});
}

void ResizeableSprite::setFlippedX(bool value) {
  if (sliceBatch) sliceBatch->setScaleX(value ? -1 : 1);
  Sprite::setFlippedX(value);
}

void ResizeableSprite::setFlippedY(bool value) {
  if (sliceBatch) sliceBatch->setScaleY(value ? -1 : 1);
  Sprite::setFlippedY(value);
}

void ResizeableSprite::setOpacity(uint8_t value) {
  Sprite::setOpacity(value);
  if (!sliceBatch) return;
  for (Node* slice : sliceBatch->getChildren()) slice->setOpacity(value);
}

void ResizeableSprite::setColor(engine::Color3 value) {
  Sprite::setColor(value);
  if (!sliceBatch) return;
  for (Node* slice : sliceBatch->getChildren()) slice->setColor(value);
}

uint64_t NextPowerOfTwo(uint64_t n) { return n == 0 ? 0 : std::bit_ceil(n); }
