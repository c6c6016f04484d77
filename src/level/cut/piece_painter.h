#pragma once

// Makes the image of a piece: the picture's colours inside a soft-edged mask of the outline, with a bevel
// as on cardboard. It draws off screen and reads back, one piece a call, and keeps what the pieces of one
// puzzle share.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/shader.h"
#include "engine/scene/sprite.h"
#include "level/cut/jigsaw_piece.h"

class PiecePainter {
 public:
  // Null when the picture, the pen or a shader cannot be loaded.
  static std::unique_ptr<PiecePainter> Create(const std::string& picturePath);

  // The size of a cell sets the width of the bevel.
  void Begin(engine::Size cell);
  engine::Image Paint(const JigsawPiece& piece);
  // Gives the working memory back.
  void Finish();

 private:
  struct Pixel {
    int x, y;
  };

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
  std::vector<Pixel> stack;                              // of the flood fill
};
