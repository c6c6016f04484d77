/*
 * Builds the images of the pieces from a test picture and checks them pixel by pixel against their
 * outlines. Depth measures how far a pixel lies inside its piece, which decides whether it has to
 * be clear, opaque or equal to the picture, and showsThrough gathers over the pieces how much of
 * the table stays visible. Outlines count y upwards and images downwards, so positions are flipped
 * between the two.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "level/cut/jigsaw_generator.h"
#include "support/engine_test.h"
#include "ui/mox_shared_settings.h"

using engine::Image;
using engine::Vec2;

namespace {

struct Cut {
  const char* name;
  bool hiRes;
  int rows, cols, width, height, seed;
};

// Neighbouring pixels differ, so that a piece which is off by one shows.
Image TestPicture(int width, int height) {
  Image picture(width, height, 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = picture.at(x, y);
      // At x 9 this gives 60 + 1 * 20 = 80. Blue stays 0, so blue in a piece image comes from the
      // light of its bevel.
      pixel[0] = static_cast<uint8_t>(60 + x % 8 * 20);
      pixel[1] = static_cast<uint8_t>(60 + y % 8 * 20);
      pixel[2] = 0;
    }
  }
  return picture;
}

// How far a point is inside an outline; negative outside.
float Depth(const JigsawPiece& piece, Vec2 point) {
  float nearest = 1e6f;
  bool inside = false;
  Vec2 a = piece.outline.back().Position();
  for (const JigsawGridPoint& next : piece.outline) {
    const Vec2 b = next.Position();
    // Repeated points would make the division below one by zero.
    if (a == b) continue;
    const Vec2 along = b - a;
    const float t =
        ((point.x - a.x) * along.x + (point.y - a.y) * along.y) / (along.x * along.x + along.y * along.y);
    nearest = std::min(nearest, point.distanceTo(a + along * std::clamp(t, 0.0f, 1.0f)));
    // Even-odd rule: a ray to the right flips inside at each crossing. The uneven comparison
    // counts a shared corner once and skips level segments, whose along.y is 0.
    if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) / along.y * along.x)
      inside = !inside;
    a = b;
  }
  return inside ? nearest : -nearest;
}

class PieceImages : public EngineTest, public testing::WithParamInterface<Cut> {};

TEST_P(PieceImages, ShowThePictureWithoutHolesLeaksOrFringes) {
  constexpr float kCutLine = 2;  // pixels to either side of an outline
  constexpr float kBevel = 9;
  const Cut& cut = GetParam();
  StartScene();
  MOXSharedSettings::hiRes = cut.hiRes;
  const Image picture = TestPicture(cut.width, cut.height);
  JigsawGenerator generator;
  ASSERT_TRUE(
      generator.Init(cut.rows, cut.cols, cut.width, cut.height, AddAsset("picture.png", picture), cut.seed));
  generator.BeginBuildPieces();

  std::vector<float> showsThrough(picture.pixels.size() / 3, 1);
  for (int index = 0; index < cut.rows * cut.cols; ++index) {
    JigsawPiece piece;
    generator.BuildPiece(index / cut.cols, index % cut.cols, &piece);
    const Image& image = piece.resultImage;
    const int left = static_cast<int>(piece.center.x - image.width / 2.0f);
    // With a height of 385, a centre at y 300 and an image 80 high, the top row is 385 - 340 = 45.
    const int top = cut.height - static_cast<int>(piece.center.y + image.height / 2.0f);
    int lit = 0;
    for (int y = top; y < top + image.height; ++y) {
      for (int x = left; x < left + image.width; ++x) {
        const engine::Color4 color = image.colorAt(x - left, y - top);
        const auto where = [&] {
          return testing::Message() << "piece " << index << " at " << x << ", " << y;
        };
        // Colours are stored premultiplied, so a channel above alpha would add light.
        ASSERT_LE(std::max({color.r, color.g, color.b}), color.a) << "a glow in " << where();
        if (x < 0 || y < 0 || x >= cut.width || y >= cut.height) {
          ASSERT_EQ(color.a, 0) << "beyond the picture in " << where();
          continue;
        }
        // Shares multiply: two pieces covering a pixel by half each leave 0.25 of the table. This
        // has to come before the skip below, as every pixel needs its share.
        showsThrough[y * cut.width + x] *= 1 - color.a / 255.0f;
        lit += color.b > 20;
        if ((x + y) % 2) continue;  // half of them tell as much, in half the time
        const float depth = Depth(piece, {x + 0.5f, cut.height - y - 0.5f});
        // Within 2 pixels of the outline any alpha passes, which leaves room for soft edges.
        ASSERT_TRUE(depth > -kCutLine || color.a < 128) << "a leak in " << where();
        ASSERT_TRUE(depth < kCutLine || color.a > 240) << "a hole in " << where();
        ASSERT_TRUE(depth < kBevel || IsNear(color, picture.colorAt(x, y))) << where();
      }
    }
    EXPECT_GT(lit, 10) << "no bevel on piece " << index;
  }

  // The table shows only as a pinprick, where rounded corners meet.
  const auto gaps = std::ranges::count_if(showsThrough, [](float share) { return share > 0.5f; });
  // Allows 4 pixels at each crossing of the grid: 80 for 3 rows and 4 columns.
  EXPECT_LE(gaps, 4 * (cut.rows + 1) * (cut.cols + 1));
  for (const char* key : {"temp_0_0", "temp_0_0_res", "temp_0_0_frame", "temp_0_0_frame_emboss"}) {
    EXPECT_EQ(engine::textures::find(key), nullptr);
  }
}

// Among pieces this small there are some whose blanks touch.
INSTANTIATE_TEST_SUITE_P(Sizes, PieceImages,
                         testing::Values(Cut{"Large", true, 3, 4, 513, 385, 1},
                                         Cut{"Small", false, 4, 6, 385, 256, 2},
                                         Cut{"Tiny", false, 12, 8, 256, 384, 3}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
