#pragma once

// Makes the image of a piece: the picture's colours inside a soft-edged mask of the outline, with a bevel
// as on cardboard. It draws off screen and reads back, one piece a call, and keeps what the pieces of one
// puzzle share.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/shader.h"
#include "engine/scene/sprite.h"
#include "level/cut/jigsaw_piece.h"

// The flood fill's stack, of one size for the whole cut: it is made once and never grows, so that filling
// a piece allocates nothing. An entry is a pixel's index, x × imageHeight + y.
struct StaticStack {
  // `capacity` in entries; below 2 nothing can be pushed.
  void Allocate(int64_t capacity);
  void Free();
  // False when the stack is full; the entry is then dropped.
  bool Push(int64_t index);
  int64_t Pop() { return stack[stackPointer--]; }
  bool IsEmpty() const { return stackPointer == 0; }

  std::vector<int64_t> stack;
  int64_t stackSize = 0;     // entries
  int64_t stackPointer = 0;  // of the top entry; entry 0 is never used, so 0 means empty
  int imageWidth = 0;        // pixels, of the image being filled
  int imageHeight = 0;
};

class PiecePainter {
 public:
  // Null when the picture, the pen or a shader cannot be loaded.
  static std::unique_ptr<PiecePainter> Create(const std::string& picturePath);

  // The size of a cell, in whole pixels, sets the width of the bevel and the depth of the flood fill.
  void Begin(engine::Size cell);
  engine::Image Paint(const JigsawPiece& piece);
  // Gives the working memory back.
  void Finish();

 private:
  engine::Image RenderToTexture(const JigsawPiece& piece);
  void DrawByLines(const JigsawPiece& piece, engine::SpriteBatch* batch);
  void FillOutline(const JigsawPiece& piece, engine::Image* image);
  void FloodFill(engine::Image* image, int x, int y);
  engine::Image RenderFrame(const JigsawPiece& piece) const;
  void Colour(const JigsawPiece& piece, engine::Image* mask) const;

  engine::Image picture;
  engine::Ref<engine::Texture> pen;
  std::shared_ptr<engine::Shader> blurFrameState;
  std::shared_ptr<engine::Shader> blurPieceState;
  std::shared_ptr<engine::Shader> embossState;
  float lineWidth = 1;
  std::vector<engine::Ref<engine::Sprite>> spritesPool;  // one for each segment of an outline
  StaticStack stack;                                     // of the flood fill
};
