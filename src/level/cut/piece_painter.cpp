#include "level/cut/piece_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/render_target.h"
#include "engine/scene/draw_node.h"
#include "level/units.h"
#include "ui/mox_helpers.h"
#include "ui/mox_shared_settings.h"

using engine::Image;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr float kCellsPerLineWidth = 40;
constexpr uint8_t kSolidAlpha = 250;  // the flood fill stops at this and above
constexpr float kFrameScale = 0.5f;   // the bevel is blurred anyway, so it is made at half size
// At half size a thinner stroke would fall between the pixels, and the bevel would come out beaded.
constexpr float kThinnestFrameStroke = 2;
constexpr float kCornerSeedInset = 0.12f;  // of the cell's diagonal; no blank comes that near a corner
// A piece covers less than two cells even with four tabs, and a pixel is pushed only once.
constexpr int64_t kCellsPerFill = 2;

// A working image as a sprite. Its texture is in the cache for as long as this lives.
class TempSprite {
 public:
  TempSprite(const JigsawPiece& piece, const char* suffix, Image image)
      : key(engine::format("temp_%d_%d%s", piece.row, piece.col, suffix)), sprite(engine::create<Sprite>()) {
    sprite->setTexture(engine::textures::add(key, std::move(image)));
  }
  TempSprite(const TempSprite&) = delete;
  TempSprite& operator=(const TempSprite&) = delete;
  ~TempSprite() { engine::textures::remove(key); }

  Sprite* get() const { return sprite; }
  Sprite* operator->() const { return sprite; }

 private:
  std::string key;
  Sprite* sprite;
};

Size Padded(Size size) {
  return {size.width + JigsawPiece::margin.width, size.height + JigsawPiece::margin.height};
}

Size ImageSize(const JigsawPiece& piece) { return Padded(piece.bounds.size()); }

// Where the image's lower left corner lies in the picture.
Vec2 ImageOrigin(const JigsawPiece& piece) {
  return Vec2(piece.bounds.x, piece.bounds.y) - JigsawPiece::margin.center();
}

// Draws the node with its origin in the middle of a new image.
Image RenderCentered(engine::Node* node, Size size) {
  const int width = static_cast<int>(size.width);
  const int height = static_cast<int>(size.height);
  node->setPosition(Size(width, height).center());
  engine::RenderTarget target(width, height);
  target.draw(*node);
  return target.read();
}

void UseShader(Sprite* sprite, const std::shared_ptr<engine::Shader>& shader, Size resolution) {
  shader->setUniform("resolution", Vec2(resolution.width, resolution.height));
  sprite->setShader(shader);
}

std::shared_ptr<engine::Shader> LoadBlur(const std::string& path) {
  return engine::Shader::fromFile(MOXSharedSettings::hiRes ? path : MOXHelpers::GetSDPicName(path));
}

enum class Strokes { LeftAndTop, RightAndBottom };

void Draw(const JigsawPiece& piece, engine::DrawNode* node, Strokes strokes) {
  constexpr int kRight = 2, kBottom = 3;
  int side = -1;
  for (size_t i = 0; i < piece.outline.size(); ++i) {
    if (piece.outline[i].type == JigsawGridPoint::Type::Corner) ++side;
    if ((side < kRight) != (strokes == Strokes::LeftAndTop)) continue;
    const Vec2 from = piece.outline[i].Position() - piece.center;
    const Vec2 to = piece.outline[(i + 1) % piece.outline.size()].Position() - piece.center;
    if (side == kBottom) {
      node->drawLine(from, to, {});
    } else {
      node->drawSegment(from, to, node->getLineWidth() / 2, {});
    }
  }
}

// The bevel's light is added on both sides of the outline; outside it would glow around the piece.
void ClipLightToAlpha(Image* image) {
  for (size_t i = 0; i < image->pixels.size(); i += 4) {
    uint8_t* pixel = &image->pixels[i];
    for (int channel = 0; channel < 3; ++channel) pixel[channel] = std::min(pixel[channel], pixel[3]);
  }
}

}  // namespace

void StaticStack::Allocate(int64_t capacity) {
  stackSize = capacity;
  stackPointer = 0;
  stack.assign(static_cast<size_t>(std::max<int64_t>(capacity, 0)), 0);
}

void StaticStack::Free() {
  stack = {};
  stackSize = 0;
  stackPointer = 0;
}

bool StaticStack::Push(int64_t index) {
  if (stackPointer >= stackSize - 1) return false;
  stack[++stackPointer] = index;
  return true;
}

std::unique_ptr<PiecePainter> PiecePainter::Create(const std::string& picturePath) {
  std::optional<Image> decoded = engine::loadImage(picturePath);
  if (!decoded) return nullptr;

  auto painter = std::make_unique<PiecePainter>();
  painter->picture = decoded->channels == 3 ? std::move(*decoded) : decoded->toRgb();
  painter->pen = engine::textures::load("gfx/line-sd.png");
  painter->blurFrameState = LoadBlur("Shaders/BlurFrame.fsh");
  painter->blurPieceState = LoadBlur("Shaders/BlurPiece.fsh");
  painter->embossState = engine::Shader::fromFile("Shaders/Emboss.fsh");
  if (!painter->pen || !painter->blurFrameState || !painter->blurPieceState || !painter->embossState) {
    return nullptr;
  }
  return painter;
}

void PiecePainter::Begin(Size cell) {
  lineWidth = std::max(1.0f, std::ceil(std::max(cell.width, cell.height) / kCellsPerLineWidth));
  stack.Allocate(kCellsPerFill * static_cast<int64_t>(cell.width) * static_cast<int64_t>(cell.height));
}

void PiecePainter::Finish() {
  stack.Free();
  spritesPool.clear();
}

Image PiecePainter::Paint(const JigsawPiece& piece) {
  const Size size = ImageSize(piece);

  const TempSprite frame(piece, "_frame", RenderFrame(piece));
  UseShader(frame.get(), blurFrameState, Padded(size));
  const TempSprite bevel(piece, "_frame_emboss", RenderCentered(frame.get(), Padded(size) * kFrameScale));
  UseShader(bevel.get(), embossState, Padded(size));
  embossState->setUniform("offset", 1.0f);
  bevel->setPosition(size.center());
  bevel->setScale(1 / kFrameScale);
  bevel->setBlend(engine::Blend::Additive);

  Image image = RenderToTexture(piece);
  FillOutline(piece, &image);
  const TempSprite mask(piece, "", std::move(image));
  UseShader(mask.get(), blurPieceState, size);
  image = RenderCentered(mask.get(), size);
  Colour(piece, &image);

  const TempSprite coloured(piece, "_res", std::move(image));
  coloured->addChild(bevel.get());
  image = RenderCentered(coloured.get(), size);
  ClipLightToAlpha(&image);
  return image;
}

Image PiecePainter::RenderToTexture(const JigsawPiece& piece) {
  auto* batch = engine::create<engine::SpriteBatch>(pen);
  DrawByLines(piece, batch);
  return RenderCentered(batch, ImageSize(piece));
}

void PiecePainter::DrawByLines(const JigsawPiece& piece, engine::SpriteBatch* batch) {
  for (size_t i = 0; i < piece.outline.size(); ++i) {
    if (i == spritesPool.size()) {
      Sprite* added = spritesPool.emplace_back(Sprite::fromTexture(pen));
      added->setColor(engine::kBlack);
      added->setAnchor({0, 0.5f});
    }
    const Vec2 from = piece.outline[i].Position();
    const Vec2 segment = piece.outline[(i + 1) % piece.outline.size()].Position() - from;
    Sprite* stroke = spritesPool[i];
    stroke->setPosition(from - piece.center);
    stroke->setScaleX(segment.length() / stroke->getContentSize().width);
    stroke->setRotation(ToNodeRotation(std::atan2(segment.y, segment.x)));
    batch->addChild(stroke);
  }
}

void PiecePainter::FillOutline(const JigsawPiece& piece, Image* image) {
  FloodFill(image, image->width / 2, image->height / 2);

  // The blanks of two sides can come so close that their strokes touch and fence off the corner between them.
  const size_t count = piece.corners.size();
  for (size_t i = 0; i < count; ++i) {
    const Vec2 corner = piece.corners[i].Position();
    const Vec2 opposite = piece.corners[(i + 2) % count].Position();
    const Vec2 seed = corner + (opposite - corner) * kCornerSeedInset - ImageOrigin(piece);
    FloodFill(image, static_cast<int>(seed.x), image->height - 1 - static_cast<int>(seed.y));
  }
}

// A pixel is tested before it is pushed rather than after it is popped, so none is pushed twice and the
// stack holds no more than the piece's pixels.
void PiecePainter::FloodFill(Image* image, int x, int y) {
  stack.imageWidth = image->width;
  stack.imageHeight = image->height;
  const auto fill = [&](int column, int row) {
    if (column < 0 || row < 0 || column >= stack.imageWidth || row >= stack.imageHeight) return;
    uint8_t& alpha = image->at(column, row)[3];
    if (alpha >= kSolidAlpha) return;
    if (stack.Push(int64_t{column} * stack.imageHeight + row)) alpha = 255;
  };
  fill(x, y);
  while (!stack.IsEmpty()) {
    const int64_t index = stack.Pop();
    const auto column = static_cast<int>(index / stack.imageHeight);
    const auto row = static_cast<int>(index % stack.imageHeight);
    fill(column, row + 1);
    fill(column, row - 1);
    fill(column + 1, row);
    fill(column - 1, row);
  }
}

Image PiecePainter::RenderFrame(const JigsawPiece& piece) const {
  auto* frame = engine::create<engine::Node>();
  frame->setScale(kFrameScale);
  for (const auto& [strokes, width] : {std::pair(Strokes::LeftAndTop, lineWidth / 2),
                                       std::pair(Strokes::RightAndBottom, lineWidth / 1.5f)}) {
    auto* node = engine::create<engine::DrawNode>(std::max(width, kThinnestFrameStroke));
    Draw(piece, node, strokes);
    frame->addChild(node);
  }
  return RenderCentered(frame, ImageSize(piece) * kFrameScale);
}

// The mask is white where the piece is flat and darker along its cut, so it shades the picture as well.
void PiecePainter::Colour(const JigsawPiece& piece, Image* mask) const {
  const Vec2 origin = ImageOrigin(piece);
  const int left = static_cast<int>(origin.x);
  const int top = picture.height - static_cast<int>(origin.y) - mask->height;
  for (int y = 0; y < mask->height; ++y) {
    for (int x = 0; x < mask->width; ++x) {
      uint8_t* pixel = mask->at(x, y);
      if (pixel[3] == 0) continue;
      const int column = left + x;
      const int row = top + y;
      if (column < 0 || row < 0 || column >= picture.width || row >= picture.height) {
        std::fill_n(pixel, 4, 0);
        continue;
      }
      const uint8_t* colour = picture.at(column, row);
      for (int channel = 0; channel < 3; ++channel) {
        pixel[channel] = engine::timesAlpha(colour[channel], pixel[channel]);
      }
    }
  }
}
