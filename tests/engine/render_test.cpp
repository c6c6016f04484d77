/*
 * Checks drawing by reading pixels back, from the window and from render targets, together with
 * the atlas, the shelf packer, the texture cache, shaders and picture files. Show puts a small
 * picture of plain colours into the scene, and a test then asks for colours at points chosen just
 * inside or outside an edge. Scene points count up from the bottom while picture rows count down
 * from the top, so tests that hold a picture turn y round themselves. Failed loads are checked by
 * their null result and the number of log lines.
 */
#include <GLES2/gl2.h>

#include "engine/files/files.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/shelf_packer.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/sprite.h"
#include "support/engine_test.h"

namespace {

using engine::Color4;
using engine::create;
using engine::Image;
using engine::Node;
using engine::Sprite;
using engine::Vec2;
namespace textures = engine::textures;

constexpr Color4 kBlack{0, 0, 0, 255};
constexpr Color4 kRed{255, 0, 0, 255};
constexpr Color4 kGreen{0, 255, 0, 255};
constexpr Color4 kBlue{0, 0, 255, 255};
constexpr Color4 kWhite{255, 255, 255, 255};

// The upper half in one colour, the lower in another.
Image TwoTone(int side, Color4 upper, Color4 lower) {
  Image image = SolidImage(side, side, lower);
  // Rows are stored from the top, so writing over the first half of the pixels colours the upper
  // half.
  std::ranges::copy(SolidImage(side, side / 2, upper).pixels, image.pixels.begin());
  return image;
}

class Drawing : public EngineTest {
 protected:
  // The position is the picture's centre: 40 by 40 at {100, 100} covers 80 to 120. Without a
  // parent the sprite goes into the scene.
  Sprite* Show(Image image, Vec2 at, Node* parent = nullptr) {
    Sprite* sprite = Sprite::fromTexture(engine::Texture::fromImage(std::move(image)));
    sprite->setPosition(at);
    (parent ? parent : scene)->addChild(sprite);
    return sprite;
  }

  engine::Scene* scene = StartScene();
};

TEST_F(Drawing, SpritesAreUprightTintedFadedFlippedAndAdded) {
  Sprite* upright = Show(TwoTone(40, kRed, kBlue), {100, 100});
  upright->setOpacity(128);
  Show(SolidImage(4, 4, kGreen), {20, 20}, upright);  // opacity does not pass to a child
  Show(TwoTone(40, kRed, kBlue), {200, 100})->setFlippedY(true);
  Show(SolidImage(40, 40, kWhite), {300, 100})->setColor({255, 100, 0});
  Show(SolidImage(40, 40, kRed), {400, 100});
  Show(SolidImage(40, 40, {0, 255, 0, 128}), {400, 100})->setBlend(engine::Blend::Additive);
  // A sprite without a texture has to be drawn without harm and leave no mark.
  scene->addChild(create<Sprite>());

  const Image screen = Screenshot();
  // Turns a scene point into a picture row: y 0 is the last row, height - 1.
  const auto at = [&](int x, int y) { return screen.colorAt(x, screen.height - 1 - y); };
  // Opacity 128 over black leaves 128 of the red's 255.
  EXPECT_TRUE(IsNear(at(100, 110), {128, 0, 0, 255}));
  EXPECT_TRUE(IsNear(at(100, 90), {0, 0, 128, 255}));
  EXPECT_EQ(at(100, 100), kGreen);
  EXPECT_EQ(at(200, 110), kBlue);
  EXPECT_TRUE(IsNear(at(300, 100), {255, 100, 0, 255}));
  // Additive blending keeps the red below and adds green weighted by its alpha: 255 * 128 / 255 =
  // 128.
  EXPECT_TRUE(IsNear(at(400, 100), {255, 128, 0, 255}));
  EXPECT_EQ(at(0, 0), kBlack);
}

TEST_F(Drawing, ClipsNestAndFollowAScaledParent) {
  auto* parent = create<Node>();
  parent->setPosition(100, 100);
  parent->setScale(2);
  auto* outer = create<engine::ClippingNode>(engine::Rect(0, 0, 50, 50));
  // Through the parent's offset of 100 and scale of 2, outer covers 100 to 200 both ways and inner
  // covers x 150 to 350, y -100 to 500. What both let through is x 150 to 200, y 100 to 200.
  auto* inner = create<engine::ClippingNode>(engine::Rect(25, -100, 100, 300));
  scene->addChild(parent);
  parent->addChild(outer);
  outer->addChild(inner);
  Show(SolidImage(400, 400, kRed), {}, inner);
  // Drawn after the clips and outside them, this shows that the clipping ends with its nodes.
  Show(SolidImage(10, 10, kGreen), {500, 500});

  const std::pair<Vec2, Color4> expected[] = {{{151, 101}, kRed},   {{199, 199}, kRed},
                                              {{148, 150}, kBlack}, {{202, 150}, kBlack},
                                              {{170, 202}, kBlack}, {{500, 500}, kGreen}};
  for (const auto& [point, color] : expected) EXPECT_EQ(ColorAt(point), color) << point.x << ", " << point.y;
}

TEST_F(Drawing, ASoftEdgeHasNoFringeOfWhatItsTransparentPixelsHold) {
  Show(SolidImage(200, 200, kWhite), {100, 100});
  // The lower half is fully transparent but holds green. Scaled up 50 times, the filter mixes both
  // halves around y 100; if colours were mixed without regard to alpha, the white behind would
  // turn greenish there.
  Show(TwoTone(2, kWhite, {0, 255, 0, 0}), {100, 100})->setScale(50);
  const Image screen = Screenshot();
  for (int y = 60; y < 140; ++y) EXPECT_TRUE(IsNear(screen.colorAt(100, screen.height - y), kWhite));
}

TEST_F(Drawing, SmallTexturesAreOneDrawCallAndDoNotBleedIntoEachOther) {
  for (int i = 0; i < 216; ++i) Show(SolidImage(100, 100, kGreen), {900, 600});
  Show(SolidImage(2, 2, kBlue), {900, 600});
  Show(SolidImage(2, 2, kRed), {100, 100})->setScale(50);
  Show(SolidImage(2, 2, kBlue), {900, 600});
  Show(SolidImage(2, 2, kBlue), {-500, 600});  // off screen

  // The red square covers 50 to 150. One unit inside its corners the filter reaches the picture's
  // border, where a neighbour in the atlas would show if there were no guard between them.
  EXPECT_EQ(ColorAt({51, 51}), kRed);
  EXPECT_EQ(ColorAt({149, 149}), kRed);
  EXPECT_EQ(engine::stage().lastDrawStats().drawCalls, 1);
  // 216 + 3 sprites are in view, with two triangles each; the one off screen adds none.
  EXPECT_EQ(engine::stage().lastDrawStats().triangles, 2 * 219);
}

TEST_F(Drawing, AnAtlasPageGoesWithItsLastUser) {
  Sprite* first = Show(SolidImage(8, 8, kRed), {10, 10});
  Sprite* second = Show(SolidImage(8, 8, kRed), {10, 10});
  engine::stage().draw();
  GLint page = 0;
  // After the draw the atlas page is still bound, which is how the test gets at its name.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &page);

  first->removeFromParent();
  Step();
  // The second sprite still uses the page, so it must outlive the first. Each check follows a
  // whole frame.
  EXPECT_TRUE(glIsTexture(page));
  second->removeFromParent();
  Step();
  EXPECT_FALSE(glIsTexture(page));
}

TEST(ShelfPacker, RoomThatIsGivenBackIsUsedAgain) {
  engine::ShelfPacker packer(64);
  std::vector<engine::PixelRect> taken;
  while (const auto rect = packer.take(30, 30)) taken.push_back(*rect);
  // Two by two squares of 30 fit into 64; a third in either direction would need 90.
  ASSERT_EQ(taken.size(), 4u);

  packer.giveBack(taken[0]);
  // The gap is 30 wide, so 31 does not fit, whereas a shorter picture of the same width does.
  EXPECT_FALSE(packer.take(31, 30));
  EXPECT_TRUE(packer.take(30, 28));
  packer.giveBack(taken[2]);
  packer.giveBack(taken[3]);
  // With both squares of the other shelf returned, its height can be divided anew. Two strips
  // across the full width take 32 rows, and 30 + 32 fits into 64.
  EXPECT_TRUE(packer.take(64, 16));
  EXPECT_TRUE(packer.take(64, 16));
}

TEST(ShelfPacker, AFullPageStillTakesAShortPictureOnATallShelf) {
  engine::ShelfPacker packer(64);
  ASSERT_TRUE(packer.take(40, 60));
  const auto beside = packer.take(20, 10);
  ASSERT_TRUE(beside);
  EXPECT_EQ(beside->x, 40);
  EXPECT_EQ(beside->y, 0);
  // 40 + 20 leaves 4 columns on the shelf, and above its 60 rows there are 4 left, too few for a
  // new one.
  EXPECT_FALSE(packer.take(5, 10));
}

TEST_F(Drawing, AShaderSeesItsWholeTextureEvenAfterThatWasInTheAtlas) {
  AddAsset("probe.fsh", R"(
      uniform vec2 resolution;
      uniform float level;
      void main() {
        gl_FragColor = vec4(texture2D(u_texture, v_texCoord).r, floor(v_texCoord.x * resolution.x) / 255.0, level, 1.0);
      })");
  // A second picture makes sure the sprite's own is not alone in the atlas when it is first drawn.
  Show(SolidImage(50, 50, kGreen), {300, 300});
  Sprite* sprite = Show(TwoTone(32, kRed, kBlue), {16, 16});
  engine::stage().draw();

  const auto shader = engine::Shader::fromFile("probe.fsh");
  ASSERT_TRUE(shader);
  shader->setUniform("resolution", Vec2(32, 32));
  shader->setUniform("level", 0.2f);
  sprite->setShader(shader);
  engine::RenderTarget target(40, 32);
  target.draw(*sprite);

  const Image result = target.read();
  EXPECT_EQ(result.colorAt(0, 0), (Color4{255, 0, 51, 255}));
  // In the last column v_texCoord.x * 32 is 31.5, so green is 31. Coordinates that still covered a
  // part of an atlas page would give another number. Blue is 0.2 * 255 = 51.
  EXPECT_EQ(result.colorAt(31, 31), (Color4{0, 31, 51, 255}));
  // The target is 40 wide and the sprite 32; what is not drawn stays transparent.
  EXPECT_EQ(result.colorAt(35, 10), (Color4{0, 0, 0, 0}));
}

// Draws into a target, and asks for a command, in the middle of the scene's drawing.
class Meddler : public Node {
 public:
  // Switches to another target and back while the window's frame is being built, so nodes drawn
  // later show whether the renderer's state was restored.
  void draw(engine::Renderer& renderer, const engine::Transform& transform) override {
    auto* shapes = create<engine::DrawNode>(4);
    shapes->drawSolidRect({0, 0}, {10, 10}, {1, 1, 1, 0.5f});
    shapes->drawSegment({20, 20}, {40, 20}, 5, {1, 0, 0, 1});
    shapes->drawLine({0, 40}, {50, 40}, {0, 0, 1, 1});
    engine::RenderTarget target(50, 50);
    target.draw(*shapes);
    picture = target.read();
    // The command may run after this draw returns and writes into the node, which therefore has to
    // live until then.
    renderer.addCommand([this](const engine::Transform& given) { commandAt = given.apply({}); }, transform);
  }

  Image picture;
  Vec2 commandAt;
};

TEST_F(Drawing, ARenderTargetDrawsInItsOwnPixelsAtAnyMomentOfTheFrame) {
  auto* clip = create<engine::ClippingNode>(engine::Rect(500, 500, 100, 100));
  auto* meddler = create<Meddler>();
  meddler->setPosition(7, 8);
  scene->addChild(clip);
  clip->addChild(meddler);
  Show(SolidImage(400, 400, kGreen), {500, 500}, clip);

  // This sprite comes after the meddler in the same clip. Green here and black at x 450 show that
  // both the window's target and the clip are back in force.
  EXPECT_EQ(ColorAt({550, 550}), kGreen);
  EXPECT_EQ(ColorAt({450, 550}), kBlack);
  EXPECT_EQ(meddler->commandAt, Vec2(7, 8));
  // White at half opacity is read back with its colour multiplied by alpha, hence 128 in all four
  // channels. Row 45 from the top is row 4 from the bottom.
  EXPECT_TRUE(IsNear(meddler->picture.colorAt(5, 45), {128, 128, 128, 128}));
  EXPECT_EQ(meddler->picture.colorAt(43, 30), kRed);  // the round end
  // A line of width 4 around y 40 covers 38 to 42. In 50 rows that makes picture rows 8 to 11, so
  // row 7 is already empty.
  EXPECT_EQ(meddler->picture.colorAt(25, 8), kBlue);
  EXPECT_EQ(meddler->picture.colorAt(25, 7).a, 0);
}

// The pieces are made in targets, with the same sprites, clips and blends as the window's.
TEST_F(Drawing, ARenderTargetDrawsSpritesClipsAndAdditiveQuadsLikeTheWindow) {
  auto* root = create<Node>();
  Show(SolidImage(20, 20, kRed), {10, 10}, root);
  Show(SolidImage(20, 20, {0, 255, 0, 128}), {10, 10}, root)->setBlend(engine::Blend::Additive);
  auto* clip = create<engine::ClippingNode>(engine::Rect(40, 0, 20, 20));
  root->addChild(clip);
  // The blue covers x 20 to 80 and y -20 to 40, so the empty points below are empty because of the
  // clip.
  Show(SolidImage(60, 60, kBlue), {50, 10}, clip);

  engine::RenderTarget target(80, 40);
  target.draw(*root);
  const Image result = target.read();
  const auto at = [&](int x, int y) { return result.colorAt(x, result.height - 1 - y); };
  EXPECT_TRUE(IsNear(at(10, 10), {255, 128, 0, 255}));
  EXPECT_EQ(at(50, 10), kBlue);
  EXPECT_EQ(at(50, 25).a, 0);  // above the clip
  EXPECT_EQ(at(35, 10).a, 0);  // left of it
  EXPECT_EQ(at(70, 10).a, 0);
}

TEST_F(Drawing, TheCacheSharesAFileUntilItIsWrittenAnewAndDropsWhatNobodyHolds) {
  AddAsset("cover.png", SolidImage(8, 8, kRed));
  Sprite* old = Sprite::fromFile("cover.png");
  scene->addChild(old);
  // A second load gives the very same texture as long as the file is unchanged.
  EXPECT_EQ(textures::load("cover.png"), old->getTexture());

  AddAsset("cover.png", SolidImage(8, 8, kBlue));
  Sprite* fresh = Sprite::fromFile("cover.png");
  fresh->setPosition(50, 50);
  scene->addChild(fresh);
  // The sprite made before the rewrite keeps its old texture; the new contents reach sprites made
  // from then on.
  EXPECT_EQ(ColorAt({1, 1}), kRed);
  EXPECT_EQ(ColorAt({50, 50}), kBlue);

  textures::add("idle", SolidImage(8, 8, kGreen));
  Step();
  // Nothing but the cache holds "idle", so it goes, while cover.png is in use by a sprite in the
  // scene.
  textures::removeUnused();
  EXPECT_FALSE(textures::find("idle"));
  EXPECT_TRUE(textures::find("cover.png"));
}

TEST_F(Drawing, PicturesSurviveTheirFilesAndADenseOneIsMeasuredInUnits) {
  Image dense = TwoTone(32, {200, 100, 50, 128}, kBlue);
  dense.density = 2;
  const std::string folder = engine::files::writablePath();
  ASSERT_TRUE(saveImage(dense, folder + "a.png"));
  ASSERT_TRUE(saveImage(dense, folder + "a.jpg"));

  // PNG has to bring back each byte, alpha included.
  EXPECT_EQ(engine::loadImage(folder + "a.png")->pixels, dense.pixels);
  // 32 pixels at a density of 2 are 16 units, so the density must have been kept in the file.
  EXPECT_EQ(textures::load(folder + "a.png")->getSize(), engine::Size(16, 16));
  // JPEG has no alpha: the colour is stored as it looks over black, 200 * 128 / 255 = 100. The
  // tolerance of 4 is for its lossy coding.
  EXPECT_TRUE(IsNear(engine::loadImage(folder + "a.jpg")->colorAt(4, 4), {100, 50, 25, 255}, 4));
  // The second argument limits the size while decoding: 32 pixels come out as 8.
  EXPECT_EQ(engine::decodeImage(engine::files::read(folder + "a.jpg"), 8)->width, 8);
}

TEST_F(Drawing, ABadPictureOrShaderGivesNullAndOneLogLine) {
  Image noise(64, 64, 3);
  // An uneven pattern gives the files real length, so that half of one lacks picture data.
  for (size_t i = 0; i < noise.pixels.size(); ++i) noise.pixels[i] = static_cast<uint8_t>(i * i >> 3);
  const std::string jpeg = encodeJpeg(noise);
  const std::string png = encodePng(noise);
  std::string vast = jpeg;
  // After the two marker bytes come two of length and one of precision, so height and width start
  // at offset 5. 0xEA60 is 60000. The data stays small, so the declared size itself has to be
  // refused.
  vast.replace(vast.find("\xFF\xC0") + 5, 4, "\xEA\x60\xEA\x60");  // declares 60000 x 60000

  const std::string bad[] = {"",
                             "<html>",
                             jpeg.substr(0, jpeg.size() / 2),
                             png.substr(0, png.size() / 2),
                             vast,
                             encodePng(Image(engine::kLongestImageSide + 1, 1))};
  size_t lines = 0;
  for (const std::string& bytes : bad) {
    AddAsset("bad.jpg", bytes);
    EXPECT_FALSE(Sprite::fromFile("bad.jpg")) << lines;
    // A failure adds exactly one line; the counter also names the failing case in the check above.
    EXPECT_EQ(LogLines().size(), ++lines);
  }

  AddAsset("bad.fsh", "void main() { nonsense }");
  EXPECT_FALSE(Sprite::fromFile("missing.png"));
  EXPECT_FALSE(engine::Shader::fromFile("missing.fsh"));
  EXPECT_FALSE(engine::Shader::fromFile("bad.fsh"));
  // The missing picture, the missing shader and the one that does not compile add one line each.
  EXPECT_EQ(LogLines().size(), lines + 3);
}

}  // namespace
